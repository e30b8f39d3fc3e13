#pragma once

#include <bitset>

#include "document/Image32.h"

namespace tessaro {

// A committed 32 x 32 picture. A set bit in `mask` marks a pixel the picture leaves
// transparent (pictures loaded from files may carry such a mask; drawn ones never do).
struct Picture {
    Image32 image;
    std::bitset<kIconPixels> mask;

    bool masked(int x, int y) const {
        return Image32::contains(x, y) && mask.test(static_cast<std::size_t>(y * kIconSize + x));
    }
    bool operator==(const Picture&) const = default;
};

}  // namespace tessaro
