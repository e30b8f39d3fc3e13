#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tessaro {

// A colour value laid out as 0x00BBGGRR: red in bits 0-7, green 8-15, blue 16-23.
// kNoColour (-1) stands for "no colour", e.g. a pixel read outside a picture.
using Colour = std::int32_t;

inline constexpr Colour kNoColour = -1;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;

constexpr Colour Rgb(int red, int green, int blue) {
    return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// The one rule for every file whose alpha tells its transparency (icon entries, PNG, BMP alpha
// fields): alpha 0..127 is see-through, kNoColour; 128..255 is opaque in the pixel's own
// colour, unblended. The editor has those two states only.
constexpr Colour AlphaPixel(int red, int green, int blue, int alpha) {
    return alpha < 128 ? kNoColour : Rgb(red, green, blue);
}

// Red, green and blue of a colour; the top byte is ignored, so -1 gives 255, 255, 255.
std::array<std::uint8_t, 3> SplitRgb(Colour colour);

// 255 minus each of red, green and blue; the top byte is dropped, so kNoColour gives kBlack.
Colour Complement(Colour colour);

// "RGB(r,g,b)" in plain decimal, no blanks.
std::string GetRgb(Colour clr);

}  // namespace tessaro
