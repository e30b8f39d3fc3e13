#include "tools/Palette.h"

#include <cmath>

#include "editor/Editor.h"
#include "tools/Input.h"
#include "tools/ToolTable.h"

namespace tessaro {

const std::array<Colour, 16> kStandardColours{
    Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
    Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
    Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255),
};

Colour PaletteColourAt(float x, float y) {
    if (!(x >= 0 && x < 8 && y >= 0 && y < 2)) return kNoColour;
    const int column = static_cast<int>(std::floor(x));
    const int row = static_cast<int>(std::floor(y));
    return kStandardColours[static_cast<std::size_t>(row * 8 + column)];
}

namespace {

void GiveButton(Editor& editor, int button, Colour colour) {
    if (button == kLeftButton) {
        editor.LeftColor = editor.PicMouse[0] = colour;
        editor.face.showWell(0, colour);
    } else if (button == kRightButton) {
        editor.RightColor = editor.PicMouse[1] = colour;
        editor.face.showWell(1, colour);
    }
}

}  // namespace

void PalettePress(Editor& editor, int button, float x, float y) {
    if (ToolAt(editor.CurrentTool).paintsTransparent) return;
    const Colour colour = PaletteColourAt(x, y);
    if (colour == kNoColour) return;
    GiveButton(editor, button, colour);
}

void PaletteMove(Editor& editor, float x, float y) {
    editor.face.setPanelText(1, "");
    editor.face.setPanelText(2, GetRgb(PaletteColourAt(x, y)));
}

void MaskPress(Editor& editor, int button) {
    GiveButton(editor, button, editor.settings.TransparentColor);
}

}  // namespace tessaro
