#pragma once

#include <array>

#include "document/Colour.h"

namespace tessaro {

struct Editor;

// The 16 standard colours: index 0..7 top row of the palette, 8..15 bottom row.
extern const std::array<Colour, 16> kStandardColours;

// Palette `pic16Color`, in palette units: 8 wide, 2 high. kNoColour outside.
Colour PaletteColourAt(float x, float y);
void PalettePress(Editor& editor, int button, float x, float y);
void PaletteMove(Editor& editor, float x, float y);

// Mask well `picMask`: gives the pressed button the transparent colour, whatever the tool.
void MaskPress(Editor& editor, int button);

}  // namespace tessaro
