/*
 * Turns presses on the palette and the mask well into button colours, and moves over the palette
 * into panel text. A press goes through PaintColours::setWell, which changes the well and the
 * painting colour together.
 */
#include "tools/Palette.h"

#include <cmath>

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
    // The negated range also turns NaN into kNoColour, before the casts and the table index could
    // go wrong.
    if (!(x >= 0 && x < 8 && y >= 0 && y < 2)) return kNoColour;
    const int column = static_cast<int>(std::floor(x));
    const int row = static_cast<int>(std::floor(y));
    // Position (3.5, 1.2) gives column 3, row 1 and index 11, which is Rgb(0, 255, 255).
    return kStandardColours[static_cast<std::size_t>(row * 8 + column)];
}

namespace {

void GiveButton(PaintState& paint, Face& face, int button, Colour colour) {
    if (button == kLeftButton) paint.colours.setWell(Well::Left, colour, face);
    if (button == kRightButton) paint.colours.setWell(Well::Right, colour, face);
}

}  // namespace

void PalettePress(PaintState& paint, Face& face, int button, float x, float y) {
    // setWell would also replace the painting colour, and such a tool has to keep the transparent
    // one.
    if (ToolAt(paint.CurrentTool).paintsTransparent) return;
    const Colour colour = PaletteColourAt(x, y);
    if (colour == kNoColour) return;
    GiveButton(paint, face, button, colour);
}

void PaletteMove(Face& face, float x, float y) {
    face.setPanelText(Panel::Cell, "");
    face.setPanelText(Panel::Size, GetRgb(PaletteColourAt(x, y)));
}

void MaskPress(PaintState& paint, const Settings& settings, Face& face, int button) {
    GiveButton(paint, face, button, settings.TransparentColor);
}

}  // namespace tessaro
