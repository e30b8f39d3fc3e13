#pragma once

#include <array>

#include "document/Colour.h"
#include "document/Settings.h"
#include "tools/PaintState.h"
#include "window/Face.h"

namespace tessaro {

// The 16 standard colours: index 0..7 top row of the palette, 8..15 bottom row.
extern const std::array<Colour, 16> kStandardColours;

// Palette `pic16Color`, in palette units: 8 wide, 2 high. kNoColour outside.
Colour PaletteColourAt(float x, float y);
void PalettePress(PaintState& paint, Face& face, int button, float x, float y);
void PaletteMove(Face& face, float x, float y);

// Mask well `picMask`: gives the pressed button the transparent colour, whatever the tool.
void MaskPress(PaintState& paint, const Settings& settings, Face& face, int button);

}  // namespace tessaro
