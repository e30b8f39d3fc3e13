/*
 * Checks rectangles, lines, ellipses and flood fill on 32 x 32 images against expectations built
 * another way. A predicate, hand-drawn art or a slow reference routine makes the expected image,
 * the function under test paints its own, and the two are compared whole, so stray pixels fail as
 * well as missing ones. Many corners and ends lie far outside the image, up to the int limits, to
 * exercise clipping and overflow. The helpers rely on a default Image32 being black.
 */
#include "document/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/ImageCompare.h"

namespace tessaro {
namespace {

constexpr Colour kInk = Rgb(200, 40, 10);
// The distance from kMin to kMax does not fit an int, so these ends expose any width or slope
// worked out in int.
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// kInk where the predicate holds, black elsewhere.
Image32 ImageWhere(const std::function<bool(int, int)>& painted) {
    Image32 image;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            if (painted(x, y)) image.setPixel(x, y, kInk);
    return image;
}

// kInk at '#', black at '.'; rows from the top-left corner, the rest black.
Image32 ImageFromArt(const std::vector<std::string>& rows) {
    Image32 image;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
            if (rows[y][x] == '#') image.setPixel(x, y, kInk);
    return image;
}

int CountColour(const Image32& image, Colour colour) {
    return static_cast<int>(std::count(image.pixels().begin(), image.pixels().end(), colour));
}

// Two corners, both inclusive and in any order: {0, 0, 31, 31} covers 32 x 32 pixels. The line
// tests use it for the two ends of a line, where the order is the drawing direction.
struct Box {
    int x0, y0, x1, y1;
};

std::string Describe(const Box& box) {
    std::ostringstream out;
    out << "(" << box.x0 << "," << box.y0 << ")-(" << box.x1 << "," << box.y1 << ")";
    return out.str();
}

// The same box named by each of its two corner pairs, each pair in both orders.
std::array<Box, 4> CornerOrders(const Box& box) {
    // For {3, 4, 10, 20} this gives (3,4)-(10,20), (10,20)-(3,4), (10,4)-(3,20) and (3,20)-(10,4).
    return {Box{box.x0, box.y0, box.x1, box.y1}, Box{box.x1, box.y1, box.x0, box.y0},
            Box{box.x1, box.y0, box.x0, box.y1}, Box{box.x0, box.y1, box.x1, box.y0}};
}

// Both ends count and may come in either order: 5 is between 10 and 3. It compares without
// subtracting, so the int limits cannot overflow it.
bool Between(int value, int end0, int end1) {
    return value >= std::min(end0, end1) && value <= std::max(end0, end1);
}

// Boxes inside, across and beyond the image border, including degenerate ones.
const Box kBoxes[] = {
    {3, 4, 10, 20},   {0, 0, 31, 31},          {5, 5, 5, 5},
    {7, 2, 7, 25},    {1, 9, 30, 9},           {-5, -8, 6, 40},
    {25, 28, 31, 31}, {-70000, 10, 70000, 12}, {kMin, kMin, kMax, kMax},
    {40, 0, 50, 31},  {-10, -10, -1, -1},      {-3, 30, 2, 70000},
};

TEST(RectTest, FillMatchesPixelLoopForEveryCornerOrder) {
    for (const Box& box : kBoxes) {
        const Image32 expected = ImageWhere(
            [&](int x, int y) { return Between(x, box.x0, box.x1) && Between(y, box.y0, box.y1); });
        for (const Box& order : CornerOrders(box)) {
            // A fresh image for each order, so pixels left by one order cannot hide those another
            // fails to paint.
            Image32 image;
            FillRect(image, order.x0, order.y0, order.x1, order.y1, kInk);
            EXPECT_TRUE(test::SameImage(image, expected)) << Describe(order);
        }
    }
}

TEST(RectTest, OutlineIsBorderOfFilledRectangleForEveryCornerOrder) {
    for (const Box& box : kBoxes) {
        const int left = std::min(box.x0, box.x1), right = std::max(box.x0, box.x1);
        const int top = std::min(box.y0, box.y1), bottom = std::max(box.y0, box.y1);
        // The sides are those of the whole box, not of its visible part. For {-5, -8, 6, 40} only
        // column 6 shows, and for the box at the int limits nothing does; a side outside the image
        // must not be drawn along the image border instead.
        const Image32 expected = ImageWhere([&](int x, int y) {
            return Between(x, left, right) && Between(y, top, bottom) &&
                   (x == left || x == right || y == top || y == bottom);
        });
        for (const Box& order : CornerOrders(box)) {
            Image32 image;
            DrawRectOutline(image, order.x0, order.y0, order.x1, order.y1, kInk);
            EXPECT_TRUE(test::SameImage(image, expected)) << Describe(order);
        }
    }
}

// Textbook all-octant Bresenham walking every step; the reference for long lines.
void ReferenceLine(Image32& image, int x0, int y0, int x1, int y1, Colour colour) {
    // dy is kept negative so that one error term serves both axes. From (0,0) to (2,1), dx is 2,
    // dy is -1 and error starts at 1; the first step moves both x and y, the second only x,
    // painting (0,0), (1,1) and (2,1). Drawn from the other end, the middle pixel becomes (1,0),
    // so ties depend on the direction here.
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (int x = x0, y = y0;;) {
        // Relies on setPixel ignoring points outside the image, since the far lines begin tens of
        // thousands of pixels away.
        image.setPixel(x, y, colour);
        // Tested after painting, so the end pixel is included and a line whose ends coincide
        // paints one pixel.
        if (x == x1 && y == y1) return;
        // Taken once before both tests, because the first branch changes error and the second must
        // still judge the old value.
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += sx;
        }
        if (doubled <= dx) {
            error += dx;
            y += sy;
        }
    }
}

TEST(LineTest, MainDiagonalIsExactlyItsPixels) {
    const Image32 expected = ImageWhere([](int x, int y) { return x == y; });
    for (const Box& ends : {Box{0, 0, 31, 31}, Box{31, 31, 0, 0}}) {
        Image32 image;
        DrawLine(image, ends.x0, ends.y0, ends.x1, ends.y1, kInk);
        EXPECT_TRUE(test::SameImage(image, expected)) << Describe(ends);
    }
}

// Every line from a few starts to every pixel: both ends painted, one pixel per step along
// the longer axis, each within half a pixel of the ideal line, and the reverse line the same.
TEST(LineTest, PaintsNearestPixelPerStepBetweenBothEnds) {
    for (const auto& [startX, startY] :
         {std::array{10, 12}, std::array{0, 31}, std::array{31, 0}}) {
        for (int endY = 0; endY < kIconSize; ++endY) {
            for (int endX = 0; endX < kIconSize; ++endX) {
                const Box ends{startX, startY, endX, endY};
                Image32 image;
                DrawLine(image, startX, startY, endX, endY, kInk);
                ASSERT_EQ(image.pixel(startX, startY), kInk) << Describe(ends);
                ASSERT_EQ(image.pixel(endX, endY), kInk) << Describe(ends);

                const int dx = endX - startX, dy = endY - startY;
                // Equal distances count as x-major; the slope is then 1 or -1 whichever axis is
                // chosen.
                const bool xMajor = std::abs(dx) >= std::abs(dy);
                const int span = std::max(std::abs(dx), std::abs(dy));
                // From (10,12) to (14,13) the span is 4, so 5 pixels must be painted.
                ASSERT_EQ(CountColour(image, kInk), span + 1) << Describe(ends);
                std::array<bool, kIconSize> stepSeen{};
                for (int y = 0; y < kIconSize; ++y) {
                    for (int x = 0; x < kIconSize; ++x) {
                        if (image.pixel(x, y) != kInk) continue;
                        const int major = xMajor ? x : y, minor = xMajor ? y : x;
                        const int majorStart = xMajor ? startX : startY;
                        const int minorStart = xMajor ? startY : startX;
                        // Change of the minor coordinate per step along the major one. A line of a
                        // single point has span 0 and would divide by zero.
                        const double slope =
                            span == 0 ? 0.0
                                      : static_cast<double>(xMajor ? dy : dx) / (xMajor ? dx : dy);
                        const double ideal = minorStart + (major - majorStart) * slope;
                        // From (10,12) to (14,13) the ideal y at x = 12 is 12.5, so both 12 and 13
                        // are half a pixel away and pass; the small extra allows for rounding in
                        // the division. Which of the two is right is settled by the test of
                        // half-way steps.
                        ASSERT_LE(std::abs(minor - ideal), 0.5 + 1e-9)
                            << Describe(ends) << " at (" << x << "," << y << ")";
                        // The count alone would accept two pixels on one step and none on another;
                        // this catches the doubled step.
                        ASSERT_FALSE(stepSeen[major])
                            << Describe(ends) << " at (" << x << "," << y << ")";
                        stepSeen[major] = true;
                    }
                }

                Image32 reversed;
                // Holds only if ties are settled by position and not by drawing direction.
                DrawLine(reversed, endX, endY, startX, startY, kInk);
                ASSERT_TRUE(test::SameImage(reversed, image)) << Describe(ends);
            }
        }
    }
}

// Where the ideal line passes exactly half-way between two pixels, the step takes the one
// farther from the end with the smaller coordinate along the longer axis, whichever end the
// line is drawn from; without a tie each step takes its nearest pixel.
TEST(LineTest, HalfWayStepsTakeThePixelAwayFromTheEndWithTheSmallerMajorCoordinate) {
    // For (0,0)-(2,1) the ideal y at x = 1 is 0.5; the end with the smaller x has y = 0, so the
    // pixel is y = 1. For (0,1)-(2,0) that end has y = 1, so the pixel is y = 0. The last two
    // cases have no tie: at x = 1 and 2 the ideal y of (0,0)-(3,1) is about 0.33 and 0.67, giving
    // 0 and 1.
    const struct {
        Box ends;
        std::vector<std::string> art;
    } cases[] = {
        {{0, 0, 2, 1}, {"#..", ".##"}},
        {{0, 1, 2, 0}, {".##", "#.."}},
        {{0, 0, 1, 2}, {"#.", ".#", ".#"}},
        {{1, 0, 0, 2}, {".#", "#.", "#."}},
        {{0, 0, 4, 2}, {"#....", ".##..", "...##"}},
        {{0, 2, 4, 0}, {"...##", ".##..", "#...."}},
        {{0, 0, 3, 6}, {"#...", ".#..", ".#..", "..#.", "..#.", "...#", "...#"}},
        {{0, 0, 3, 1}, {"##..", "..##"}},
        {{0, 0, 1, 3}, {"#.", "#.", ".#", ".#"}},
    };
    for (const auto& c : cases) {
        const Image32 expected = ImageFromArt(c.art);
        for (const Box& ends : {c.ends, Box{c.ends.x1, c.ends.y1, c.ends.x0, c.ends.y0}}) {
            Image32 image;
            DrawLine(image, ends.x0, ends.y0, ends.x1, ends.y1, kInk);
            EXPECT_TRUE(test::SameImage(image, expected)) << Describe(ends);
        }
    }
}

// Odd spans along the longer axis, so every step has a single nearest pixel.
TEST(LineTest, FarEndsKeepTheVisiblePixelsOfTheSameLine) {
    // A tie would need 2 * step * rise to equal the span times an odd number, which an odd span
    // rules out: even on the left, odd on the right. So the direction in which ReferenceLine
    // settles ties plays no part. Clipping must keep the slope of the whole line; a new line drawn
    // between rounded border points could pick other pixels.
    const Box lines[] = {
        {-70001, 3, 70000, 28},         {16, 16, 70001, 69001}, {-40000, 70000, 20, -3},
        {-70000, -69999, 69999, 70000}, {-50, 50, 51, -50},     {-100, 40, 101, 45},
        {31, -70000, 0, 70001},
    };
    for (const Box& line : lines) {
        Image32 expected;
        ReferenceLine(expected, line.x0, line.y0, line.x1, line.y1, kInk);
        Image32 image;
        DrawLine(image, line.x0, line.y0, line.x1, line.y1, kInk);
        EXPECT_TRUE(test::SameImage(image, expected)) << Describe(line);
    }
}

TEST(LineTest, EndsAtIntLimitsClipWithoutOverflow) {
    struct Case {
        Box ends;
        std::function<bool(int, int)> painted;
    };
    // The expected pixels follow from the line equations, because ReferenceLine would overflow its
    // int differences here. kMin + kMax is -1, so the third line satisfies x + y = -1 + 31 = 30
    // and crosses the image, while the last satisfies x + y = -1 and passes just outside the
    // corner (0,0).
    const Case cases[] = {
        {{kMin, kMin, kMax, kMax}, [](int x, int y) { return x == y; }},
        {{kMax, kMax, kMin, kMin}, [](int x, int y) { return x == y; }},
        {{kMin + 31, kMax, kMax, kMin + 31}, [](int x, int y) { return x + y == 30; }},
        {{kMin, 7, kMax, 7}, [](int, int y) { return y == 7; }},
        {{5, kMax, 5, kMin}, [](int x, int) { return x == 5; }},
        {{kMin, kMax, kMax, kMin}, [](int, int) { return false; }},
    };
    for (const Case& c : cases) {
        Image32 image;
        DrawLine(image, c.ends.x0, c.ends.y0, c.ends.x1, c.ends.y1, kInk);
        EXPECT_TRUE(test::SameImage(image, ImageWhere(c.painted))) << Describe(c.ends);
    }
}

// Membership in exact integers: inside the box, the middle column or row, or
// ((2x - l - r) / w)^2 + ((2y - t - b) / h)^2 <= 1 with w, h the box's pixel width and height;
// fits 64 bits while w * h stays below about 3e9.
bool ReferenceMember(const Box& box, std::int64_t x, std::int64_t y) {
    const std::int64_t left = std::min(box.x0, box.x1), right = std::max(box.x0, box.x1);
    const std::int64_t top = std::min(box.y0, box.y1), bottom = std::max(box.y0, box.y1);
    if (x < left || x > right || y < top || y > bottom) return false;
    const std::int64_t w = right - left + 1, h = bottom - top + 1;
    // Twice the distance from the centre, which keeps even sizes in whole numbers. In a 5 x 5 box
    // the corner has u = v = -4 and 16 * 25 + 16 * 25 = 800 exceeds 625, so it is out; the pixel
    // beside it has u = -2 and 500, so it is in.
    const std::int64_t u = 2 * x - left - right, v = 2 * y - top - bottom;
    // An odd size has one middle column, with u = 0, an even size two, with u = -1 and 1. Without
    // this rule narrow shapes would miss their ends: in a 2 x 8 box the top pixels give 1 * 64 +
    // 49 * 4 = 260, above the limit of 256.
    if ((u >= -1 && u <= 1) || (v >= -1 && v <= 1)) return true;
    return u * u * h * h + v * v * w * w <= w * w * h * h;
}

Image32 ReferenceEllipse(const Box& box, bool filled) {
    return ImageWhere([&](int x, int y) {
        if (!ReferenceMember(box, x, y)) return false;
        // An outline pixel is a member with at least one of its four side neighbours outside the
        // shape. The neighbours are judged by the formula and not by the image, so a shape cut by
        // the image border gets no outline along the cut.
        return filled || !ReferenceMember(box, x - 1, y) || !ReferenceMember(box, x + 1, y) ||
               !ReferenceMember(box, x, y - 1) || !ReferenceMember(box, x, y + 1);
    });
}

Image32 DrawnEllipse(const Box& box, bool filled) {
    Image32 image;
    DrawEllipse(image, box.x0, box.y0, box.x1, box.y1, kInk, filled);
    return image;
}

TEST(EllipseTest, SmallShapesMatchHandDrawnPixels) {
    struct Case {
        Box box;
        bool filled;
        std::vector<std::string> art;
    };
    // The second case is the outline of the first with its corners swapped. In the last, 7 x 3,
    // the corner gives 36 * 9 + 4 * 49 = 520, above 441, and drops out; the middle row keeps its
    // two end pixels, since the inner ones have members on all four sides.
    const Case cases[] = {
        {{0, 0, 4, 4}, true, {".###.", "#####", "#####", "#####", ".###."}},
        {{4, 4, 0, 0}, false, {".###.", "#...#", "#...#", "#...#", ".###."}},
        {{0, 0, 3, 3}, true, {".##.", "####", "####", ".##."}},
        {{0, 2, 4, 0}, true, {".###.", "#####", ".###."}},
        {{0, 0, 6, 2}, false, {".#####.", "#.....#", ".#####."}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(test::SameImage(DrawnEllipse(c.box, c.filled), ImageFromArt(c.art)))
            << Describe(c.box) << (c.filled ? " filled" : " outline");
}

TEST(EllipseTest, MatchesIntegerReferenceForEverySizeAndClippedBoxes) {
    std::vector<Box> boxes;
    // All 1024 sizes, with the corner order turning with w + h, so that each of the four orders is
    // used for 256 sizes without drawing every size four times.
    for (int h = 1; h <= kIconSize; ++h)
        for (int w = 1; w <= kIconSize; ++w)
            boxes.push_back(CornerOrders({0, 0, w - 1, h - 1})[(w + h) % 4]);
    // Clipped boxes, each in all four orders. The largest covers 140001 * 32 = 4480032 pixels,
    // well within what ReferenceMember can compute in 64 bits.
    for (const Box& box : {Box{-5, -3, 20, 40}, Box{10, -70000, 20, 70000},
                           Box{-70000, 0, 70000, 31}, Box{25, 20, 60, 45}, Box{-9, 29, 3, 31}})
        for (const Box& order : CornerOrders(box))
            boxes.push_back(order);

    for (const Box& box : boxes)
        for (const bool filled : {true, false})
            ASSERT_TRUE(test::SameImage(DrawnEllipse(box, filled), ReferenceEllipse(box, filled)))
                << Describe(box) << (filled ? " filled" : " outline");
}

TEST(EllipseTest, EveryBoxTouchesItsFourSidesAndNeverLeavesIt) {
    // Narrow boxes too: 2 x 8 and longer, 4 x 32 and their turns once stopped short of their ends.
    for (int h = 1; h <= kIconSize; ++h)
        for (int w = 1; w <= kIconSize; ++w)
            for (const bool filled : {true, false}) {
                const Image32 image = DrawnEllipse({0, 0, w - 1, h - 1}, filled);
                bool top = false, bottom = false, left = false, right = false, outside = false;
                for (int y = 0; y < kIconSize; ++y)
                    for (int x = 0; x < kIconSize; ++x) {
                        if (image.pixel(x, y) != kInk) continue;
                        top = top || y == 0;
                        bottom = bottom || y == h - 1;
                        left = left || x == 0;
                        right = right || x == w - 1;
                        // The box starts at (0,0), so only the right and lower sides can be
                        // overstepped within the image.
                        outside = outside || x >= w || y >= h;
                    }
                EXPECT_TRUE(top && bottom && left && right && !outside)
                    << w << " x " << h << (filled ? " filled" : " outline");
            }
}

TEST(EllipseTest, FullImageBoxIsSymmetric) {
    for (const bool filled : {true, false}) {
        const Image32 image = DrawnEllipse({0, 0, 31, 31}, filled);

        // The shape spans columns 0 to 31, so its axis lies between 15 and 16 and column x mirrors
        // to 31 - x.
        const Image32 mirroredX =
            ImageWhere([&](int x, int y) { return image.pixel(31 - x, y) == kInk; });
        const Image32 mirroredY =
            ImageWhere([&](int x, int y) { return image.pixel(x, 31 - y) == kInk; });
        // Swapping x and y must change nothing, since the box is square; this catches rows and
        // columns being treated differently.
        const Image32 transposed =
            ImageWhere([&](int x, int y) { return image.pixel(y, x) == kInk; });
        EXPECT_TRUE(test::SameImage(mirroredX, image)) << (filled ? "filled" : "outline");
        EXPECT_TRUE(test::SameImage(mirroredY, image)) << (filled ? "filled" : "outline");
        EXPECT_TRUE(test::SameImage(transposed, image)) << (filled ? "filled" : "outline");
    }
}

TEST(EllipseTest, OnePixelWideOrHighBoxIsAStraightRun) {
    for (const Box& box : {Box{7, 3, 7, 28}, Box{30, 9, 2, 9}, Box{5, -70000, 5, 70000},
                           Box{kMin, 0, kMax, 0}, Box{12, 12, 12, 12}}) {
        Image32 expected;
        // FillRect, checked by its own tests above, gives the run. Each pixel of a one-pixel-wide
        // box lies on its middle line and has neighbours outside on both sides, so filled and
        // outline must agree.
        FillRect(expected, box.x0, box.y0, box.x1, box.y1, kInk);
        for (const bool filled : {true, false})
            EXPECT_TRUE(test::SameImage(DrawnEllipse(box, filled), expected))
                << Describe(box) << (filled ? " filled" : " outline");
    }
}

TEST(EllipseTest, BoxesFarBeyondTheImage) {
    // Expectations are stated directly, since ReferenceMember's products would not fit 64 bits for
    // boxes this large in both directions. The image lies deep inside the first two boxes, so the
    // filled shape covers it whole and the outline never enters it; the last box begins beyond it.
    const Image32 whole = ImageWhere([](int, int) { return true; });
    const Image32 empty;
    EXPECT_TRUE(test::SameImage(DrawnEllipse({-70000, -70000, 70000, 70000}, true), whole));
    EXPECT_TRUE(test::SameImage(DrawnEllipse({-70000, -70000, 70000, 70000}, false), empty));
    EXPECT_TRUE(test::SameImage(DrawnEllipse({kMin, kMin, kMax, kMax}, true), whole));
    EXPECT_TRUE(test::SameImage(DrawnEllipse({kMin, kMin, kMax, kMax}, false), empty));
    EXPECT_TRUE(test::SameImage(DrawnEllipse({40, 40, 70000, 70000}, true), empty));
}

// Flooding the inside of the outline from the centre must give exactly the filled shape.
TEST(EllipseTest, OutlineIsClosedSubsetOfFilledShape) {
    for (const Box& box :
         {Box{0, 0, 31, 31}, Box{2, 5, 29, 20}, Box{20, 1, 4, 30}, Box{0, 10, 31, 21}}) {
        const Image32 filled = DrawnEllipse(box, true);
        Image32 outline = DrawnEllipse(box, false);
        for (int i = 0; i < kIconPixels; ++i) {
            if (outline.pixels()[i] == kInk) {
                ASSERT_EQ(filled.pixels()[i], kInk) << Describe(box) << " pixel " << i;
            }
        }

        const int centreX = (box.x0 + box.x1) / 2, centreY = (box.y0 + box.y1) / 2;
        // The fill must start on an unpainted pixel: started on kInk it would change nothing, and
        // the comparison below would say nothing about gaps.
        ASSERT_NE(outline.pixel(centreX, centreY), kInk) << Describe(box);
        // A gap in the outline would let the fill run out over the background, and a stray pixel
        // inside would be caught above.
        FloodFill(outline, centreX, centreY, kInk);
        EXPECT_TRUE(test::SameImage(outline, filled)) << Describe(box);
    }
}

// Mostly black, with a colour one bit away from black and the "no colour" value among the rest.
Image32 RandomImage(std::mt19937& random) {
    // Four of the seven entries are black, so black pixels join into irregular regions which the
    // others break up. A fill that compares colours loosely, or uses kNoColour as a private
    // marker, would give a different result.
    constexpr Colour kPalette[] = {kBlack, kBlack, kBlack, kBlack, 0x000001, kWhite, kNoColour};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kPalette)) - 1);
    Image32 image;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            image.setPixel(x, y, kPalette[pick(random)]);
    return image;
}

// Grows the region one ring at a time until nothing changes.
Image32 ReferenceFloodFill(const Image32& original, int startX, int startY, Colour colour) {
    // Colours are always read from the untouched original, so newly painted pixels cannot be
    // mistaken for the target, even if the two colours match.
    const Colour target = original.pixel(startX, startY);
    std::array<bool, kIconPixels> reached{};
    // Pixels are numbered row by row: (17,5) is 5 * 32 + 17 = 177.
    reached[startY * kIconSize + startX] = true;
    for (bool grew = true; grew;) {
        grew = false;
        for (int y = 0; y < kIconSize; ++y) {
            for (int x = 0; x < kIconSize; ++x) {
                if (reached[y * kIconSize + x] || original.pixel(x, y) != target) continue;
                const auto at = [&](int nx, int ny) {
                    // The bounds test comes first, so that a neighbour beyond the border is never
                    // used as an index.
                    return Image32::contains(nx, ny) && reached[ny * kIconSize + nx];
                };
                if (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1)) {
                    reached[y * kIconSize + x] = true;
                    grew = true;
                }
            }
        }
    }
    Image32 result = original;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            if (reached[y * kIconSize + x]) result.setPixel(x, y, colour);
    return result;
}

TEST(FloodFillTest, FreshImageFillsAllPixels) {
    for (const auto& [x, y] : {std::array{0, 0}, std::array{31, 31}, std::array{17, 5}}) {
        Image32 image;
        FloodFill(image, x, y, kInk);
        EXPECT_EQ(CountColour(image, kInk), kIconPixels) << "from (" << x << "," << y << ")";
    }
}

TEST(FloodFillTest, MatchesReferenceOnRandomImages) {
    // A fixed seed repeats the same images and starts on each run, so a reported round can be
    // reproduced.
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> coordinate(0, kIconSize - 1);
    for (int round = 0; round < 40; ++round) {
        // The start may land on any palette colour, so regions of the rarer colours are filled
        // too.
        const Image32 original = RandomImage(random);
        const int x = coordinate(random), y = coordinate(random);
        Image32 image = original;
        FloodFill(image, x, y, kInk);
        ASSERT_TRUE(test::SameImage(image, ReferenceFloodFill(original, x, y, kInk)))
            << "round " << round << " from (" << x << "," << y << ")";
    }
}

TEST(FloodFillTest, ClosedOutlineStopsTheFill) {
    Image32 walls;
    DrawRectOutline(walls, 5, 5, 20, 20, kWhite);

    Image32 inside = walls;
    FloodFill(inside, 10, 10, kInk);
    Image32 expectedInside = walls;
    // The walls run from 5 to 20, so the inside is 6 to 19, 14 x 14 pixels.
    FillRect(expectedInside, 6, 6, 19, 19, kInk);
    EXPECT_TRUE(test::SameImage(inside, expectedInside));

    Image32 outside = walls;
    FloodFill(outside, 0, 31, kInk);
    // Built the other way round: ink everywhere, then the walls, then the inside put back to the
    // black that the fill must not reach.
    Image32 expectedOutside(kInk);
    DrawRectOutline(expectedOutside, 5, 5, 20, 20, kWhite);
    FillRect(expectedOutside, 6, 6, 19, 19, kBlack);
    EXPECT_TRUE(test::SameImage(outside, expectedOutside));
}

TEST(FloodFillTest, DiagonalStepsDoNotLetTheFillThrough) {
    Image32 image;
    // The wall's pixels satisfy x + y = 31 and touch only at their corners, such as (15,16) and
    // (16,15). A fill that also stepped diagonally would pass from (15,15) to (16,16) and paint
    // the far side.
    DrawLine(image, 0, 31, 31, 0, kWhite);
    FloodFill(image, 0, 0, kInk);
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const Colour expected = x + y < 31 ? kInk : x + y == 31 ? kWhite : kBlack;
            ASSERT_EQ(image.pixel(x, y), expected) << "at (" << x << "," << y << ")";
        }
    }
}

TEST(FloodFillTest, OwnColourOrStartOutsideChangesNothing) {
    std::mt19937 random(7);
    const Image32 original = RandomImage(random);

    Image32 image = original;
    // Here the target equals the new colour, so painted pixels still look unfilled; the call must
    // nevertheless return and leave the image as it was.
    FloodFill(image, 3, 4, original.pixel(3, 4));
    EXPECT_TRUE(test::SameImage(image, original)) << "own colour";

    // The image is not reset between starts, as each must leave it unchanged. The first four lie
    // one step beyond each side; the int limits would overflow an index worked out before the
    // bounds test.
    for (const auto& [x, y] : {std::array{-1, 0}, std::array{0, -1}, std::array{32, 0},
                               std::array{0, 32}, std::array{kMin, kMin}, std::array{kMax, kMax}}) {
        FloodFill(image, x, y, kInk);
        EXPECT_TRUE(test::SameImage(image, original)) << "from (" << x << "," << y << ")";
    }
}

}  // namespace
}  // namespace tessaro
