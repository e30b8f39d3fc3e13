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

// A square design of the program's icon, drawn like the tool pictures: as many rows as each row
// has colour letters.
struct IconDesign {
    std::string_view name;
    std::span<const std::string_view> rows;
};
// The icon's designs: a bold white "T" on the window icon's maroon at 16, 22 and 24 pixels,
// where the window icon's letters do not read, and the window icon itself, lettered, at 32.
extern const IconDesign kIconLetterT16;
extern const IconDesign kIconLetterT22;
extern const IconDesign kIconLetterT24;
extern const IconDesign kIconLettering;

// One size of the icon set: `design` enlarged `factor` times, each of its pixels a solid
// `factor` x `factor` square of the same colour, so size == design rows x factor; no size is
// resampled by a fraction.
struct IconSize {
    int size;
    const IconDesign* design;
    int factor;
};
// The icon set's sizes in the hicolor theme, smallest first; the desktop build installs each.
std::span<const IconSize> IconSetSizes();

}  // namespace tessaro
