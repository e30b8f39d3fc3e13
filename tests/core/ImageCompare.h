#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "document/Image32.h"

namespace tessaro::test {

// Equal images, or a failure naming the first few differing pixels.
inline ::testing::AssertionResult SameImage(const Image32& actual, const Image32& expected) {
    std::ostringstream diff;
    int count = 0;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && count++ < 5)
                diff << " (" << x << "," << y << "): " << std::hex << actual.pixel(x, y)
                     << " instead of " << expected.pixel(x, y) << std::dec << ";";
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ:" << diff.str();
}

// Number of pixels of `colour`.
inline int CountColour(const Image32& image, Colour colour) {
    int count = 0;
    for (Colour c : image.pixels())
        count += c == colour;
    return count;
}

}  // namespace tessaro::test
