#pragma once

#include <array>
#include <string_view>

#include "artwork/Artwork.h"
#include "tools/Tool.h"

namespace tessaro {

// Each tool's steps, button picture and cursor, defined in the tool's own file.
Tool& PencilTool();
extern const ToolPicture kPencilPicture;
extern const CursorArt kPencilCursor;
Tool& LineTool();
extern const ToolPicture kLinePicture;
extern const CursorArt kLineCursor;
Tool& RectangleTool();
extern const ToolPicture kRectanglePicture;
extern const CursorArt kRectangleCursor;
Tool& OvalTool();
extern const ToolPicture kOvalPicture;
extern const CursorArt kOvalCursor;
Tool& FillTool();
extern const ToolPicture kFillPicture;
extern const CursorArt kFillCursor;
Tool& EraserTool();
extern const ToolPicture kEraserPicture;
extern const CursorArt kEraserCursor;

// All that describes one tool.
struct ToolRow {
    std::string_view tooltip;
    const CursorArt* cursor;  // the view's while the tool is selected
    const ToolPicture* picture;
    float markerSize;  // side of the hover marker `Sh`, view units
    // While selected, both painting colours are the transparent colour (also a new one from the
    // settings) and the palette gives no colour.
    bool paintsTransparent;
    Tool& (*steps)();
};

// The tools in the order of their buttons `OptTool0`...; `CurrentTool` indexes it. A new tool is
// its own file with its steps, picture and cursor (a name of its own), declared above, a row
// here and its file in the core's CMake list. The tool panel makes a button for each row at
// ToolButtonPlace, which keeps the window's design size up to kMostToolsAtDesignSize (12)
// tools. Of the tests, only ToolTable.HoldsTheToolsInTheirButtonsOrder lists rows: the six
// tools first, and a new tool after them held to what every tool needs (its case may be added
// there to pin its cursor and marker); the others follow this table.
inline constexpr std::array kToolTable{
    ToolRow{"Matita", &kPencilCursor, &kPencilPicture, 15, false, PencilTool},
    ToolRow{"Linea", &kLineCursor, &kLinePicture, 15, false, LineTool},
    ToolRow{"Quadrato", &kRectangleCursor, &kRectanglePicture, 15, false, RectangleTool},
    ToolRow{"Cerchio", &kOvalCursor, &kOvalPicture, 15, false, OvalTool},
    ToolRow{"Secchio", &kFillCursor, &kFillPicture, 15, false, FillTool},
    ToolRow{"Gomma", &kEraserCursor, &kEraserPicture, 30, true, EraserTool},
};

inline constexpr int kToolCount = static_cast<int>(kToolTable.size());

// The row of tool `index`, the pencil's when `index` is outside 0..kToolCount-1.
constexpr const ToolRow& ToolAt(int index) {
    return kToolTable[index >= 0 && index < kToolCount ? static_cast<std::size_t>(index) : 0];
}

}  // namespace tessaro
