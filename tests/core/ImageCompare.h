/*
 * Compares icons and loaded pictures for the tests and answers with a GoogleTest assertion result,
 * so a failed EXPECT_TRUE says which pixels differ. The SamePicture overloads for reader results
 * and GIFs first check that loading succeeded, then hand the picture to the overload that compares
 * size and pixels. Small helpers build a picture from given pixels and count a colour in an icon.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

#include "document/Image32.h"
#include "files/GifReader.h"
#include "window/LoadedPicture.h"

namespace tessaro::test {

// Equal images, or a failure naming the first few differing pixels.
inline ::testing::AssertionResult SameImage(const Image32& actual, const Image32& expected) {
    std::ostringstream diff;
    // Counts all differing pixels, while only the first five are described: count++ runs only
    // after a mismatch. Colours print in hex, and std::dec sets the stream back for the next
    // coordinates.
    int count = 0;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && count++ < 5)
                diff << " (" << x << "," << y << "): " << std::hex << actual.pixel(x, y)
                     << " instead of " << expected.pixel(x, y) << std::dec << ";";
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ:" << diff.str();
}

// A picture of `width` x `height` pixels given top row first.
inline LoadedPicture PictureOf(int width, int height, std::vector<Colour> pixels) {
    // The number of pixels is not checked here. A vector of the wrong length shows up as a failure
    // in SamePicture.
    return {width, height, std::move(pixels)};
}

// Same size and pixels, each channel within `tolerance` (kNoColour only where expected), or a
// failure naming the first few differing pixels.
inline ::testing::AssertionResult SamePicture(const LoadedPicture& actual,
                                              const LoadedPicture& expected, int tolerance = 0) {
    // Must come first, because the loops below use the size of actual to read both pictures.
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure()
               << actual.width << " x " << actual.height << " instead of " << expected.width
               << " x " << expected.height;
    // Widened before multiplying, so the product is not computed in int.
    const auto pixels = static_cast<std::size_t>(actual.width) * actual.height;
    if (actual.pixels.size() != pixels || expected.pixels.size() != pixels)
        return ::testing::AssertionFailure() << actual.pixels.size() << " pixels stored, "
                                             << expected.pixels.size() << " expected";
    // kNoColour matches nothing but itself, however large the tolerance. Otherwise each channel is
    // judged alone: with tolerance 2, 0x0A0B0C matches 0x0C0B0A but not 0x0D0B0C. The conversion
    // to int keeps the difference signed for std::abs.
    const auto near = [&](Colour a, Colour e) {
        if (a == kNoColour || e == kNoColour) return a == e;
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((e >> shift) & 0xFF)) > tolerance)
                return false;
        return true;
    };
    std::ostringstream diff;
    int count = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (!near(actual.at(x, y), expected.at(x, y)) && count++ < 5)
                diff << " (" << x << "," << y << "): " << std::hex << actual.at(x, y)
                     << " instead of " << expected.at(x, y) << std::dec << ";";
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ:" << diff.str();
}

// A reader's result (`PictureLoad`, `IcoDecoding`): a picture and no error, the same as
// `expected`.
template <class Load>
requires requires(const Load& load) {
    // Only types on which these two calls compile can use this overload. Their values are tested
    // in the body.
    load.picture.has_value();
    load.error.empty();
}
::testing::AssertionResult SamePicture(const Load& load, const LoadedPicture& expected,
                                       int tolerance = 0) {
    if (!load.picture) return ::testing::AssertionFailure() << "no picture: " << load.error;
    // A picture that comes with an error message fails too.
    if (!load.error.empty()) return ::testing::AssertionFailure() << "error set: " << load.error;
    return SamePicture(*load.picture, expected, tolerance);
}

// A decoded GIF whose picture is `expected`.
inline ::testing::AssertionResult SamePicture(const GifDecoding& gif,
                                              const LoadedPicture& expected) {
    // Checked before the picture is looked at. The comparison that follows is exact, with
    // tolerance 0.
    if (gif.outcome != GifDecoding::Outcome::Decoded)
        return ::testing::AssertionFailure() << "not decoded";
    return SamePicture(gif.picture, expected);
}

// Number of pixels of `colour`.
inline int CountColour(const Image32& image, Colour colour) {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (Colour c : image.pixels())
        count += c == colour;
    return count;
}

}  // namespace tessaro::test
