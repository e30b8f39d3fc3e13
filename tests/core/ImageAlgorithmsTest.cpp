/*
 * Checks the functions that flip, turn, shift, invert and paint 32 by 32 images, by comparing each
 * result with one worked out pixel by pixel in the test. Distinct gives a start image in which a
 * misplaced pixel cannot hide, Gathered builds the expected image from a coordinate rule, and
 * SameImage names the differences. Rules and fixed corners pin down the direction of an operation,
 * round trips show that operations cancel, and the last two tests cover the spared colour and
 * offsets outside the target. The tests share no state, so their order does not matter.
 */
#include "document/ImageAlgorithms.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/ImageCompare.h"
#include "document/Raster.h"

namespace tessaro {
namespace {

using test::SameImage;

// Every pixel a colour of its own, so any pixel taken from the wrong place shows.
Image32 Distinct() {
    // With coordinates up to 31 the channels peak at 251, 253 and 31, so none overflows a byte.
    // Red alone tells the column and green alone the row: pixel (2, 1) is Rgb(19, 13, 3). Red is
    // at least 3, so no pixel is black, and PaintImageClipsAnyOffset needs that to tell painted
    // pixels from its black target.
    Image32 image;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            image.setPixel(x, y, Rgb(8 * x + 3, 8 * y + 5, x ^ y));
    return image;
}

// Pixel (x, y) of the result is the input's pixel from(x, y).
Image32 Gathered(const Image32& image, const std::function<std::pair<int, int>(int, int)>& from) {
    Image32 result(kNoColour);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            // The rule runs from result to source, so each result pixel is written exactly once.
            // It must return coordinates from 0 to 31 on both axes.
            const auto [fromX, fromY] = from(x, y);
            result.setPixel(x, y, image.pixel(fromX, fromY));
        }
    return result;
}

Colour Complemented(Colour c) {
    // Flips the 24 colour bits, which is 255 minus the value in each channel: Rgb(85, 106, 142)
    // becomes Rgb(170, 149, 113). Applied twice it gives the colour back.
    return c ^ 0xFFFFFF;
}

TEST(ImageAlgorithms, EachTakesPixelXYFromWhereItsContractSays) {
    using Op = std::function<Image32(const Image32&)>;
    using From = std::function<std::pair<int, int>(int, int)>;
    const struct Case {
        std::string name;
        Op operation;
        // Names the source of a result pixel, the reverse of the way the pixel travels. Adding 31
        // modulo 32 steps back by one without going negative: row 0 of a downward shift reads row
        // 31, whereas (0 - 1) % 32 is -1 in C++.
        From from;
    } cases[] = {
        {"FlipHorizontal", FlipHorizontal, [](int x, int y) { return std::pair(31 - x, y); }},
        {"FlipVertical", FlipVertical, [](int x, int y) { return std::pair(x, 31 - y); }},
        {"TurnRight", TurnRight, [](int x, int y) { return std::pair(y, 31 - x); }},
        {"TurnLeft", TurnLeft, [](int x, int y) { return std::pair(31 - y, x); }},
        {"ShiftImage up", [](const Image32& i) { return ShiftImage(i, Shift::Up); },
         [](int x, int y) { return std::pair(x, (y + 1) % 32); }},
        {"ShiftImage down", [](const Image32& i) { return ShiftImage(i, Shift::Down); },
         [](int x, int y) { return std::pair(x, (y + 31) % 32); }},
        {"ShiftImage left", [](const Image32& i) { return ShiftImage(i, Shift::Left); },
         [](int x, int y) { return std::pair((x + 1) % 32, y); }},
        {"ShiftImage right", [](const Image32& i) { return ShiftImage(i, Shift::Right); },
         [](int x, int y) { return std::pair((x + 31) % 32, y); }},
    };
    const Image32 input = Distinct();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image32 copy = input;
        EXPECT_TRUE(SameImage(c.operation(input), Gathered(input, c.from)));
        EXPECT_TRUE(SameImage(input, copy)) << "the input stays as it was";
    }
}

// States by plain coordinates where a pixel ends up, so it does not depend on the source rules of
// the test above. A rule and an operation that were both mirrored would agree there but fail here.
TEST(ImageAlgorithms, KnownCornersAndEdges) {
    Image32 image(kBlack);
    image.setPixel(0, 0, kWhite);
    EXPECT_EQ(TurnRight(image).pixel(31, 0), kWhite);
    EXPECT_EQ(TurnLeft(image).pixel(0, 31), kWhite);
    EXPECT_EQ(FlipHorizontal(image).pixel(31, 0), kWhite);
    EXPECT_EQ(FlipVertical(image).pixel(0, 31), kWhite);

    const struct {
        Shift shift;
        // The first four pixels lie on the edge they move towards, so they arrive by wrapping
        // round. The other coordinate has to stay: shifting right takes (31, 5) to (0, 5).
        int fromX, fromY, toX, toY;
    } shifts[] = {
        {Shift::Right, 31, 5, 0, 5},
        {Shift::Up, 5, 0, 5, 31},
        {Shift::Left, 0, 7, 31, 7},
        {Shift::Down, 9, 31, 9, 0},
    };
    for (const auto& s : shifts) {
        Image32 one(kBlack);
        one.setPixel(s.fromX, s.fromY, kWhite);
        Image32 expected(kBlack);
        expected.setPixel(s.toX, s.toY, kWhite);
        // Comparing whole images also catches a white pixel left behind at the old edge.
        EXPECT_TRUE(SameImage(ShiftImage(one, s.shift), expected)) << s.fromX << "," << s.fromY;
    }
}

TEST(ImageAlgorithms, RoundTripsGiveBackTheStart) {
    using Op = std::function<Image32(const Image32&)>;
    // The direction is captured by value because the returned function outlives the call that
    // received it.
    const auto shift = [](Shift s) { return [s](const Image32& i) { return ShiftImage(i, s); }; };
    const auto repeated = [](const Op& op, int times) { return std::vector<Op>(times, op); };
    const struct Case {
        std::string name;
        // Run from first to last, each step on the result of the one before. Both flips together
        // send (x, y) to (31 - x, 31 - y), which is half a turn, so two right turns undo them.
        std::vector<Op> steps;
    } cases[] = {
        {"flip horizontal twice", repeated(FlipHorizontal, 2)},
        {"flip vertical twice", repeated(FlipVertical, 2)},
        {"turn right four times", repeated(TurnRight, 4)},
        {"turn left four times", repeated(TurnLeft, 4)},
        {"turn right then left", {TurnRight, TurnLeft}},
        {"turn left then right", {TurnLeft, TurnRight}},
        {"both flips then half a turn", {FlipHorizontal, FlipVertical, TurnRight, TurnRight}},
        {"left 32 times", repeated(shift(Shift::Left), 32)},
        {"right 32 times", repeated(shift(Shift::Right), 32)},
        {"up 32 times", repeated(shift(Shift::Up), 32)},
        {"down 32 times", repeated(shift(Shift::Down), 32)},
        {"left then right", {shift(Shift::Left), shift(Shift::Right)}},
        {"up then down", {shift(Shift::Up), shift(Shift::Down)}},
    };
    const Image32 start = Distinct();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image32 image = start;
        for (const Op& step : c.steps)
            image = step(image);
        EXPECT_TRUE(SameImage(image, start));
    }
    // Guards the cases above, which turns that did nothing at all would pass as well.
    EXPECT_FALSE(SameImage(TurnRight(TurnRight(TurnRight(start))), start))
        << "three quarter turns are not yet a whole one";
}

TEST(ImageAlgorithms, InvertComplementsAllButTheSparedColour) {
    // Red in Distinct is 3 more than a multiple of 8, so neither 85 nor 170 occurs there. The
    // spared colour and its complement therefore stand only where the next lines put them.
    const Colour spared = Rgb(85, 106, 142);
    const Colour toSpared = Complemented(spared);
    Image32 start = Distinct();
    start.setPixel(0, 0, spared);
    start.setPixel(31, 0, toSpared);
    start.setPixel(5, 31, kBlack);

    const Image32 inverted = Invert(start, spared);
    // The identity rule makes a plain copy, in which the loop then replaces all but the spared
    // pixels.
    Image32 expected = Gathered(start, [](int x, int y) { return std::pair(x, y); });
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            if (start.pixel(x, y) != spared)
                expected.setPixel(x, y, Complemented(start.pixel(x, y)));
    EXPECT_TRUE(SameImage(inverted, expected));
    EXPECT_EQ(inverted.pixel(0, 0), spared);
    EXPECT_EQ(inverted.pixel(5, 31), kWhite);
    EXPECT_EQ(inverted.pixel(31, 0), spared) << "a complement may become the spared colour";

    // Twice gives back the start except where a complement became the spared colour.
    Image32 twice = Invert(inverted, spared);
    EXPECT_EQ(twice.pixel(31, 0), spared) << "and stays it";
    // The second inversion skipped this pixel, so its first colour is lost. Restoring it by hand
    // lets the rest be compared with the start.
    twice.setPixel(31, 0, toSpared);
    EXPECT_TRUE(SameImage(twice, start));
}

TEST(ImageAlgorithms, PaintImageClipsAnyOffset) {
    // The extremes catch arithmetic that leaves the range of int: kMax + 1 overflows, and -kMin
    // has no int value.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const Image32 source = Distinct();
    const struct {
        int left, top;
    } outside[] = {{32, 0},      {0, 32},      {-32, 0},  {0, -32},
                   {kMax, kMax}, {kMin, kMin}, {kMax, 0}, {0, kMin}};
    for (const auto& o : outside) {
        Image32 target(kBlack);
        PaintImage(target, source, o.left, o.top);
        EXPECT_TRUE(SameImage(target, Image32(kBlack))) << o.left << "," << o.top;
    }

    Image32 target(kBlack);
    // Source columns 0 and 1 land on 30 and 31, and source rows 29 to 31 on 0 to 2, so six pixels
    // are painted. Target (31, 2) gets source (1, 31).
    PaintImage(target, source, 30, -29);
    Image32 expected(kBlack);
    for (int y = 0; y <= 2; ++y)
        for (int x = 30; x <= 31; ++x)
            expected.setPixel(x, y, source.pixel(x - 30, y + 29));
    EXPECT_TRUE(SameImage(target, expected)) << "only the corner that overlaps";
}

}  // namespace
}  // namespace tessaro
