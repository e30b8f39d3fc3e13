#pragma once

#include <array>

#include "document/Colour.h"

namespace tessaro {

inline constexpr int kIconSize = 32;
inline constexpr int kIconPixels = kIconSize * kIconSize;

// A 32 x 32 raster of exact colour values; x to the right, y downwards, both 0..31.
class Image32 {
  public:
    explicit Image32(Colour fill = kBlack) { m_pixels.fill(fill); }

    static constexpr bool contains(int x, int y) {
        return x >= 0 && x < kIconSize && y >= 0 && y < kIconSize;
    }
    // kNoColour outside the raster.
    Colour pixel(int x, int y) const { return contains(x, y) ? m_pixels[index(x, y)] : kNoColour; }
    // Writes outside the raster are ignored.
    void setPixel(int x, int y, Colour colour) {
        if (contains(x, y)) m_pixels[index(x, y)] = colour;
    }
    void fill(Colour colour) { m_pixels.fill(colour); }

    const std::array<Colour, kIconPixels>& pixels() const { return m_pixels; }
    bool operator==(const Image32&) const = default;

  private:
    static constexpr int index(int x, int y) { return y * kIconSize + x; }
    std::array<Colour, kIconPixels> m_pixels;
};

}  // namespace tessaro
