#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <algorithm>
#include <sstream>

#include "document/Image32.h"
#include "shell/Form1.h"
#include "view/PicContainer.h"

// What the editing view must show, worked out from the view's rules alone (not from the code
// that paints it), and comparisons that name the first differing device pixels.
namespace tessaro::test {

// The device pixel nearest to view unit `units` (whole) on a view `side` pixels wide. The
// fraction of units * side / 481 is a multiple of 1/481, never exactly one half.
inline int DevicePixel(int units, int side) {
    return (2 * units * side + 481) / (2 * 481);
}

// The device pixels of document column (or row) `x` when 32 pixels are replicated over `side`
// device pixels: device pixel p shows document pixel floor(32 p / side), so the block runs from
// ceil(x side / 32) to one before the next block's first.
inline int BlockFirst(int x, int side) {
    return (x * side + 31) / 32;
}
inline int BlockLast(int x, int side) {
    return BlockFirst(x + 1, side) - 1;
}

// A colour value (0x00BBGGRR) as a device pixel's RGB, without alpha.
inline QRgb ScreenRgb(Colour colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF) & 0xFFFFFF;
}

// Fills device pixels [x0, x1] x [y0, y1], both included, clipped to `image`.
inline void FillPixels(QImage& image, int x0, int y0, int x1, int y1, Colour colour) {
    const QRgb rgb = 0xFF000000 | ScreenRgb(colour);
    const int left = std::max(x0, 0), right = std::min(x1, image.width() - 1);
    for (int y = std::max(y0, 0); y <= std::min(y1, image.height() - 1); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + left, line + std::max(left, right + 1), rgb);
    }
}

// The view after a repaint from `image`: every document pixel a solid block, then, with
// `grid`, one dot every 5 units along the lines at 0, 15, ..., 480 units in both directions.
inline QImage EnlargedView(const Image32& image, int side, bool grid, Colour gridColour) {
    QImage view(side, side, QImage::Format_RGB32);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            FillPixels(view, BlockFirst(x, side), BlockFirst(y, side), BlockLast(x, side),
                       BlockLast(y, side), image.pixel(x, y));
    if (grid) {
        for (int line = 0; line <= 480; line += 15) {
            for (int along = 0; along <= 480; along += 5) {
                const int a = DevicePixel(along, side), l = DevicePixel(line, side);
                FillPixels(view, a, l, a, l, gridColour);
                FillPixels(view, l, a, l, a, gridColour);
            }
        }
    }
    return view;
}

// What the view shows on screen, overlays included.
inline QImage Screen(PicContainer* view) {
    return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Equal device pixels, or a failure naming the first few that differ. Both in RGB32.
inline ::testing::AssertionResult SameScreen(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << " instead of "
               << expected.width() << "x" << expected.height();
    std::ostringstream diff;
    int count = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const auto* actualLine = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* expectedLine = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actualLine[x] & 0xFFFFFF, e = expectedLine[x] & 0xFFFFFF;
            if (a != e && count++ < 6)
                diff << " (" << x << "," << y << "): " << std::hex << a << " instead of " << e
                     << std::dec << ";";
        }
    }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " device pixels differ:" << diff.str();
}

// Resizes the window until the view is `side` pixels square (the layout follows the height
// while the window is wide enough). A side below what the window's least size gives is set on
// the view alone, as the layout would place it. False when the view gets another side.
inline bool SetViewSide(Form1& window, int side) {
    PicContainer* view = window.view();
    window.resize(side + 260, side + 40 + window.menuBar()->height());
    QApplication::processEvents();
    if (view->width() != side) {
        window.resize(window.width(), window.height() + side - view->width());
        QApplication::processEvents();
    }
    if (view->width() > side) {
        view->resize(side, side);
        QApplication::processEvents();
    }
    return view->width() == side && view->height() == side;
}

}  // namespace tessaro::test
