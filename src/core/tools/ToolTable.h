#pragma once

#include <array>
#include <string_view>

#include "artwork/Artwork.h"
#include "tools/Tool.h"

namespace tessaro {

// Each tool's steps, defined in the tool's own file.
Tool& PencilTool();
Tool& LineTool();
Tool& RectangleTool();
Tool& OvalTool();
Tool& FillTool();
Tool& EraserTool();

// All that describes one tool.
struct ToolRow {
    std::string_view tooltip;
    std::string_view cursor;  // cursor name as the program asks for it
    const ToolPicture* picture;
    float markerSize;  // side of the hover marker `Sh`, view units
    // While selected, both painting colours are the transparent colour (also a new one from the
    // settings) and the palette gives no colour.
    bool paintsTransparent;
    Tool& (*steps)();
};

// The tools in the order of their buttons `OptTool0`...; `CurrentTool` indexes it. A new tool is
// its own file with its steps, declared above, and a row here; its picture goes to
// artwork/ToolPictures.cpp (declared in Artwork.h), its cursor to artwork/Cursors.cpp.
inline constexpr std::array kToolTable{
    ToolRow{"Matita", "Matita", &kPencilPicture, 15, false, PencilTool},
    ToolRow{"Linea", "Linea", &kLinePicture, 15, false, LineTool},
    ToolRow{"Quadrato", "Rect", &kRectanglePicture, 15, false, RectangleTool},
    ToolRow{"Cerchio", "Oval", &kOvalPicture, 15, false, OvalTool},
    ToolRow{"Secchio", "Fill", &kFillPicture, 15, false, FillTool},
    ToolRow{"Gomma", "Gomma", &kEraserPicture, 30, true, EraserTool},
};

inline constexpr int kToolCount = static_cast<int>(kToolTable.size());

// The row of tool `index`, the pencil's when `index` is outside 0..kToolCount-1.
constexpr const ToolRow& ToolAt(int index) {
    return kToolTable[index >= 0 && index < kToolCount ? static_cast<std::size_t>(index) : 0];
}

}  // namespace tessaro
