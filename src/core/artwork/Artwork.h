#pragma once

#include <array>
#include <span>
#include <string_view>

namespace tessaro {

// A 32 x 32 two-colour cursor drawn as text, one string per row, top row first:
// '.' transparent, '#' black, 'o' white, 'x' inverts the screen under it.
struct CursorArt {
    std::string_view name;  // resource name, upper case: "MATITA", "POINT", ...
    int hotX;
    int hotY;
    std::array<std::string_view, 32> rows;
};

// The cursors of the palette and the buttons (each tool's is in its row of the tool table);
// nullptr for an unknown name. Names match without regard to case.
const CursorArt* FindCursor(std::string_view name);
std::span<const CursorArt> AllCursors();

// A 24 x 24 tool button picture, one string per row: '.' transparent, and '0'..'9', 'a'..'f'
// the standard colour of that index (the 16-colour palette).
using ToolPicture = std::array<std::string_view, 24>;

// The pictures of the undo and redo buttons, drawn like the tool pictures.
const ToolPicture& UndoPicture();
const ToolPicture& RedoPicture();

// A 16 x 16 toolbar picture, drawn like the tool pictures; the toolbar's table names each.
using ToolbarPicture = std::array<std::string_view, 16>;
extern const ToolbarPicture kOpenPicture;
extern const ToolbarPicture kSavePicture;
extern const ToolbarPicture kTurnPicture;  // a quarter turn clockwise
extern const ToolbarPicture kUpPicture;
extern const ToolbarPicture kDownPicture;
extern const ToolbarPicture kLeftPicture;
extern const ToolbarPicture kRightPicture;
extern const ToolbarPicture kMirrorVerticalPicture;    // top to bottom
extern const ToolbarPicture kMirrorHorizontalPicture;  // left to right

// The program's 32 x 32 window icon, one string per row, with the same colour letters.
const std::array<std::string_view, 32>& WindowIconArt();

}  // namespace tessaro
