#include "document/Raster.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace tessaro {

namespace {

// Wide enough for any difference or sum of two ints.
using Wide = std::int64_t;

constexpr int kLast = kIconSize - 1;

// round(a * b / d), halves rounded up; requires 0 <= a < 2^32, 0 <= b <= d, d > 0.
// Long division over the bits of a, so no product needs more than 64 bits.
Wide ScaleRounded(Wide a, Wide b, Wide d) {
    Wide quotient = 0;
    Wide remainder = 0;  // always below d
    for (int bit = 31; bit >= 0; --bit) {
        quotient *= 2;
        remainder *= 2;
        if (remainder >= d) {
            remainder -= d;
            ++quotient;
        }
        if ((a >> bit) & 1) {
            remainder += b;
            if (remainder >= d) {
                remainder -= d;
                ++quotient;
            }
        }
    }
    return quotient + (2 * remainder >= d ? 1 : 0);
}

}  // namespace

bool FillRect(Image32& image, int x0, int y0, int x1, int y1, Colour colour) {
    const int left = std::max(std::min(x0, x1), 0);
    const int right = std::min(std::max(x0, x1), kLast);
    const int top = std::max(std::min(y0, y1), 0);
    const int bottom = std::min(std::max(y0, y1), kLast);
    bool changed = false;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            changed = changed || image.pixel(x, y) != colour;
            image.setPixel(x, y, colour);
        }
    return changed;
}

void DrawRectOutline(Image32& image, int x0, int y0, int x1, int y1, Colour colour) {
    const int left = std::min(x0, x1);
    const int right = std::max(x0, x1);
    const int top = std::min(y0, y1);
    const int bottom = std::max(y0, y1);
    FillRect(image, left, top, right, top, colour);
    FillRect(image, left, bottom, right, bottom, colour);
    FillRect(image, left, top, left, bottom, colour);
    FillRect(image, right, top, right, bottom, colour);
}

// Each step along the major axis paints the pixel nearest the ideal line, computed directly
// for the visible steps only; ties go away from the end with the smaller major coordinate,
// so a line and its reverse paint the same pixels.
void DrawLine(Image32& image, int x0, int y0, int x1, int y1, Colour colour) {
    const Wide dx = Wide{x1} - x0;
    const Wide dy = Wide{y1} - y0;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    Wide majorStart = xMajor ? x0 : y0;
    Wide minorStart = xMajor ? y0 : x0;
    Wide majorEnd = xMajor ? x1 : y1;
    Wide minorEnd = xMajor ? y1 : x1;
    if (majorStart > majorEnd) {
        std::swap(majorStart, majorEnd);
        std::swap(minorStart, minorEnd);
    }
    const Wide span = majorEnd - majorStart;
    const Wide rise = minorEnd >= minorStart ? minorEnd - minorStart : minorStart - minorEnd;
    const Wide minorStep = minorEnd >= minorStart ? 1 : -1;

    const Wide first = std::max<Wide>(majorStart, 0);
    const Wide last = std::min<Wide>(majorEnd, kLast);
    for (Wide major = first; major <= last; ++major) {
        const Wide minor =
            span == 0 ? minorStart
                      : minorStart + minorStep * ScaleRounded(major - majorStart, rise, span);
        if (minor < 0 || minor > kLast) continue;
        const int a = static_cast<int>(major);
        const int b = static_cast<int>(minor);
        if (xMajor)
            image.setPixel(a, b, colour);
        else
            image.setPixel(b, a, colour);
    }
}

// A box pixel (x, y) is a member when ((x - cx) / (rx + 0.5))^2 + ((y - cy) / (ry + 0.5))^2 <= 1,
// with cx, cy the box's middle and rx, ry half the distances between its corner pixels. The
// outline is the members with a 4-neighbour that is not one.
void DrawEllipse(Image32& image, int x0, int y0, int x1, int y1, Colour colour, bool filled) {
    const Wide left = std::min(x0, x1);
    const Wide right = std::max(x0, x1);
    const Wide top = std::min(y0, y1);
    const Wide bottom = std::max(y0, y1);
    // (x - cx) / (rx + 0.5) == (2x - left - right) / width; likewise for y. By parity the sum
    // is never exactly 1, nor within rounding of it for boxes below about 5e7 pixels, and
    // mirrored pixels give bit-identical sums: no epsilon is needed.
    const Wide sumX = left + right;
    const Wide sumY = top + bottom;
    const double width = static_cast<double>(right - left + 1);
    const double height = static_cast<double>(bottom - top + 1);

    const auto isMember = [&](Wide x, Wide y) {
        if (x < left || x > right || y < top || y > bottom) return false;
        // The middle column and row reach the box's sides, as the ellipse touches them: without
        // them a narrow box (2 x 8 or longer, 4 x 32) would stop short of its ends.
        const Wide du = 2 * x - sumX;
        const Wide dv = 2 * y - sumY;
        if ((du >= -1 && du <= 1) || (dv >= -1 && dv <= 1)) return true;
        const double u = static_cast<double>(du) / width;
        const double v = static_cast<double>(dv) / height;
        return u * u + v * v <= 1.0;
    };

    const int firstX = static_cast<int>(std::max<Wide>(left, 0));
    const int lastX = static_cast<int>(std::min<Wide>(right, kLast));
    const int firstY = static_cast<int>(std::max<Wide>(top, 0));
    const int lastY = static_cast<int>(std::min<Wide>(bottom, kLast));
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            if (!isMember(x, y)) continue;
            if (filled || !isMember(Wide{x} - 1, y) || !isMember(Wide{x} + 1, y) ||
                !isMember(x, Wide{y} - 1) || !isMember(x, Wide{y} + 1))
                image.setPixel(x, y, colour);
        }
    }
}

void FloodFill(Image32& image, int x, int y, Colour colour) {
    if (!Image32::contains(x, y)) return;
    const Colour target = image.pixel(x, y);
    if (target == colour) return;

    // Pixels still to visit; recolouring marks them visited, so each is pushed at most 4 times.
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        if (!Image32::contains(px, py) || image.pixel(px, py) != target) continue;
        image.setPixel(px, py, colour);
        pending.emplace_back(px - 1, py);
        pending.emplace_back(px + 1, py);
        pending.emplace_back(px, py - 1);
        pending.emplace_back(px, py + 1);
    }
}

void PaintImage(Image32& target, const Image32& source, int left, int top) {
    for (int y = 0; y < kIconSize; ++y) {
        const Wide toY = Wide{top} + y;
        if (toY < 0 || toY > kLast) continue;
        for (int x = 0; x < kIconSize; ++x) {
            const Wide toX = Wide{left} + x;
            if (toX < 0 || toX > kLast) continue;
            target.setPixel(static_cast<int>(toX), static_cast<int>(toY), source.pixel(x, y));
        }
    }
}

}  // namespace tessaro
