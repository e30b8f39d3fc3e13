#pragma once

#include <cstdint>

#include "document/Colour.h"

namespace tessaro {

// The palette index of pixel `x` of a bitmap row of `bits` (1, 4 or 8) bits a pixel, taken
// from `byte`, the row's byte x * bits / 8; the leftmost pixel lies in the highest bits.
inline unsigned PackedIndex(std::uint8_t byte, std::uint64_t x, unsigned bits) {
    const unsigned shift = 8 - bits - static_cast<unsigned>(x * bits % 8);
    return (byte >> shift) & ((1u << bits) - 1);
}

// The colour of three bytes stored blue, green, red, as palettes and 24- and 32-bit rows hold
// them.
inline Colour BgrColour(const std::uint8_t* at) {
    return Rgb(at[2], at[1], at[0]);
}

}  // namespace tessaro
