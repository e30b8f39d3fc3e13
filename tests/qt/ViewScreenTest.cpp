#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>
#include <cmath>
#include <vector>

#include "qt/Find.h"
#include "qt/MouseEvents.h"
#include "qt/TestWindow.h"
#include "qt/ViewPixels.h"
#include "shell/Form1.h"
#include "tools/ViewCommands.h"
#include "view/PicContainer.h"

// What the editing view shows on screen, device pixel by device pixel, driven by real mouse
// events through the window.
namespace tessaro {
namespace {

using test::DevicePixel;
using test::EnlargedView;
using test::FillPixels;
using test::Pointer;
using test::SameScreen;
using test::Screen;
using test::SetViewSide;

// Every pixel its own colour, none of them black, white, the transparent or the grid colour
// (blue 77): a transposed or shifted enlargement shows.
Image32 DistinctPicture() {
    Image32 image;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            image.setPixel(x, y, Rgb(8 * x + 3, 8 * y + 5, 77));
    return image;
}

QImage Enlarged(Form1& window) {
    const Editor& editor = window.editor();
    return EnlargedView(editor.document.picReal.image(), window.view()->width(),
                        editor.viewState.ShowGrid, editor.settings.GridColor);
}

void SelectTool(Pointer& pointer, Form1& window, int tool) {
    auto* button = test::Find<QToolButton>(window, QString("OptTool%1").arg(tool));
    pointer.click(button, QPointF(17, 17), Qt::LeftButton);
    ASSERT_EQ(window.editor().paint.CurrentTool, tool);
}

TEST(ViewScreen, EnlargesEachDocumentPixelToItsBlockWithTheGridDotsAtEverySize) {
    const struct {
        int side;
        bool grid;
    } cases[] = {{101, true}, {331, true},  {481, true}, {613, true},
                 {962, true}, {331, false}, {613, false}};
    for (const auto& c : cases) {
        test::TestWindow w;
        Form1& window = *w;
        window.editor().viewState.ShowGrid = c.grid;
        window.editor().document.picReal.image() = DistinctPicture();
        // The resize repaints the view.
        ASSERT_TRUE(SetViewSide(window, c.side)) << c.side;
        EXPECT_TRUE(SameScreen(Screen(window.view()), Enlarged(window)))
            << "side " << c.side << (c.grid ? " with" : " without") << " grid";
    }
}

// Device pixels of a freehand cell (column, row) `cells` wide: from the unit 15 c to 15 (c +
// cells), both edges included, so the dots on the cell's edges are covered too.
void PaintCell(QImage& screen, int column, int row, int cells, Colour colour) {
    const int side = screen.width();
    FillPixels(screen, DevicePixel(15 * column, side), DevicePixel(15 * row, side),
               DevicePixel(15 * (column + cells), side), DevicePixel(15 * (row + cells), side),
               colour);
}

TEST(ViewScreen, FreehandCellsShowAtOnceOverTheirEdgesAndTheReleaseRepaints) {
    struct Cell {
        int column, row;
    };
    const struct {
        int tool;
        int side;
        std::vector<Cell> path;  // the press, then the moves
    } cases[] = {
        {0, 331, {{2, 3}, {3, 3}, {3, 4}, {30, 31}, {31, 31}}},
        {0, 613, {{0, 0}, {9, 20}, {10, 20}, {31, 0}}},
        {5, 331, {{5, 5}, {6, 5}, {30, 30}, {31, 31}}},
        {5, 962, {{0, 0}, {1, 1}, {31, 12}}},
    };
    for (const auto& c : cases) {
        test::TestWindow w;
        Form1& window = *w;
        Editor& editor = window.editor();
        PicContainer* view = window.view();
        ASSERT_TRUE(SetViewSide(window, c.side));
        // The eraser paints the transparent colour: on a black document, so that it shows.
        if (c.tool == 5) {
            editor.document.picReal.image().fill(kBlack);
            RefreshView(editor.view());
        }
        const Image32 before = editor.document.picReal.image();
        Pointer pointer;
        SelectTool(pointer, window, c.tool);
        const Colour ink = c.tool == 5 ? editor.settings.TransparentColor : kBlack;
        const int cells = c.tool == 5 ? 2 : 1;

        QImage expected = Enlarged(window);
        Image32 document = before;
        for (std::size_t i = 0; i < c.path.size(); ++i) {
            const auto [column, row] = c.path[i];
            const QPointF at = test::CellCentre(view, column, row);
            if (i == 0)
                pointer.press(view, at, Qt::LeftButton);
            else
                pointer.move(view, at);
            PaintCell(expected, column, row, cells, ink);
            for (int dy = 0; dy < cells; ++dy)
                for (int dx = 0; dx < cells; ++dx)
                    document.setPixel(column + dx, row + dy, ink);
            EXPECT_TRUE(SameScreen(Screen(view), expected))
                << "tool " << c.tool << ", side " << c.side << ", cell " << column << "," << row;
            EXPECT_EQ(editor.document.picReal.image(), document) << column << "," << row;
        }
        pointer.release(view, test::CellCentre(view, c.path.back().column, c.path.back().row),
                        Qt::LeftButton);
        EXPECT_TRUE(SameScreen(Screen(view), Enlarged(window)))
            << "tool " << c.tool << ", side " << c.side << " after the release";
    }
}

TEST(ViewScreen, TheHoverMarkerCoversItsToolsUnitsOnScreen) {
    struct Cell {
        int column, row;
    };
    const Cell cells[] = {{0, 0}, {7, 12}, {20, 3}, {30, 30}, {31, 31}};
    for (const int side : {331, 962}) {
        for (int tool = 0; tool < 6; ++tool) {
            test::TestWindow w;
            Form1& window = *w;
            Editor& editor = window.editor();
            PicContainer* view = window.view();
            editor.document.picReal.image() = DistinctPicture();
            ASSERT_TRUE(SetViewSide(window, side));
            Pointer pointer;
            SelectTool(pointer, window, tool);
            const QImage under = Enlarged(window);
            // 15 x 15 units at (15 c + 1, 15 r + 1); the eraser's 30 x 30, in its colour.
            const int size = tool == 5 ? 30 : 15;
            const Colour colour = tool == 5 ? editor.settings.TransparentColor : kBlack;
            for (const Cell& cell : cells) {
                pointer.move(view, test::CellCentre(view, cell.column, cell.row));
                QImage expected = under;
                const int left = 15 * cell.column + 1, top = 15 * cell.row + 1;
                FillPixels(expected, DevicePixel(left, side), DevicePixel(top, side),
                           DevicePixel(left + size, side) - 1, DevicePixel(top + size, side) - 1,
                           colour);
                EXPECT_TRUE(SameScreen(Screen(view), expected))
                    << "side " << side << ", tool " << tool << ", cell " << cell.column << ","
                    << cell.row;
            }
        }
    }
}

// The ideal outline of a rubber band in device pixels, as segments.
struct Segment {
    QPointF a, b;
};

double Distance(QPointF p, const Segment& s) {
    const QPointF d = s.b - s.a;
    const double length2 = QPointF::dotProduct(d, d);
    const double t =
        length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - s.a, d) / length2, 0.0, 1.0);
    const QPointF nearest = s.a + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

enum class Band { Line, Rectangle, Ellipse };

struct BandShape {
    Band kind;
    QPointF from, to;  // the two cell centres the band joins, device pixels

    std::vector<Segment> outline() const {
        if (kind == Band::Line) return {{from, to}};
        const QRectF box = QRectF(from, to).normalized();
        if (kind == Band::Rectangle)
            return {{box.topLeft(), box.topRight()},
                    {box.topRight(), box.bottomRight()},
                    {box.bottomRight(), box.bottomLeft()},
                    {box.bottomLeft(), box.topLeft()}};
        std::vector<Segment> curve;
        const int steps = 256;
        auto at = [&](int i) {
            const double angle = 2 * M_PI * i / steps;
            return QPointF(box.center().x() + box.width() / 2 * std::cos(angle),
                           box.center().y() + box.height() / 2 * std::sin(angle));
        };
        for (int i = 0; i < steps; ++i)
            curve.push_back({at(i), at(i + 1)});
        return curve;
    }
    bool inside(QPointF p) const {
        const QRectF box = QRectF(from, to).normalized();
        if (kind == Band::Line) return false;
        if (kind == Band::Rectangle) return box.contains(p);
        const double u = (p.x() - box.center().x()) / (box.width() / 2);
        const double v = (p.y() - box.center().y()) / (box.height() / 2);
        return u * u + v * v < 1;
    }
};

// Where `screen` differs from `under` it must show the band's colour near the ideal outline
// (the 2-pixel pen: within 2 pixels of it) or, when filled, inside it; every point of the
// outline has a band pixel near it; inside, away from the pen, a filled band covers everything
// and an unfilled one nothing.
::testing::AssertionResult ShowsBand(const QImage& screen, const QImage& under,
                                     const BandShape& band, bool filled, QRgb colour) {
    const int width = screen.width(), height = screen.height();
    auto changed = [&](int x, int y) {
        return screen.valid(x, y) && screen.pixel(x, y) != under.pixel(x, y);
    };
    // The pixels whose centres lie within 2 pixels of the outline.
    std::vector<char> nearOutline(static_cast<std::size_t>(width * height), 0);
    const std::vector<Segment> outline = band.outline();
    for (const Segment& s : outline) {
        const QRectF reach = QRectF(s.a, s.b).normalized().adjusted(-3, -3, 3, 3);
        for (int y = std::max(0, int(reach.top())); y < std::min(height, int(reach.bottom())); ++y)
            for (int x = std::max(0, int(reach.left())); x < std::min(width, int(reach.right()));
                 ++x)
                if (Distance(QPointF(x + 0.5, y + 0.5), s) <= 2)
                    nearOutline[static_cast<std::size_t>(y * width + x)] = 1;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool onPen = nearOutline[static_cast<std::size_t>(y * width + x)];
            const bool interior = filled && !onPen && band.inside(QPointF(x + 0.5, y + 0.5));
            if (changed(x, y)) {
                if ((screen.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                    return ::testing::AssertionFailure()
                           << "(" << x << "," << y << ") has " << std::hex << screen.pixel(x, y);
                if (!onPen && !interior)
                    return ::testing::AssertionFailure()
                           << "(" << x << "," << y << ") painted off the band";
            } else if (interior) {
                return ::testing::AssertionFailure()
                       << "(" << x << "," << y << ") inside the filled band is not filled";
            }
        }
    }
    for (const Segment& s : outline) {
        for (const double t : {0.0, 0.25, 0.5, 0.75}) {
            const QPointF p = s.a + t * (s.b - s.a);
            if (p.x() < 0 || p.y() < 0 || p.x() >= width || p.y() >= height) continue;
            bool near = false;
            for (int y = int(p.y()) - 2; y <= int(p.y()) + 2 && !near; ++y)
                for (int x = int(p.x()) - 2; x <= int(p.x()) + 2 && !near; ++x)
                    near = changed(x, y) && std::hypot(x + 0.5 - p.x(), y + 0.5 - p.y()) <= 1.5;
            if (!near)
                return ::testing::AssertionFailure()
                       << "no band pixel at (" << p.x() << "," << p.y() << ") of the outline";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(ViewScreen, RubberBandsHaveTheirToolsShapeAndCtrlFillsTheBox) {
    const auto ctrl = Qt::ControlModifier;
    const struct {
        int tool;
        int fromColumn, fromRow;
        int toColumn, toRow;         // the pointer's cell at the last move (maybe outside)
        int bandColumn, bandRow;     // the cell whose centre the band reaches
        Qt::KeyboardModifiers mods;  // at the moves
        bool filled;
        Band kind;
    } cases[] = {
        {1, 3, 4, 25, 15, 25, 15, {}, false, Band::Line},
        {1, 4, 26, 28, 6, 28, 6, ctrl, false, Band::Line},
        {1, 20, 20, 36, 24, 36, 24, {}, false, Band::Line},
        {2, 3, 4, 25, 15, 25, 15, {}, false, Band::Rectangle},
        {2, 25, 15, 3, 4, 3, 4, ctrl, true, Band::Rectangle},
        {2, 20, 20, 36, -5, 31, 0, ctrl, true, Band::Rectangle},
        {2, 3, 4, 25, 15, 25, 15, ctrl | Qt::ShiftModifier, false, Band::Rectangle},
        {3, 2, 20, 29, 3, 29, 3, {}, false, Band::Ellipse},
        {3, 29, 3, 2, 20, 2, 20, ctrl, true, Band::Ellipse},
        {3, 10, 10, 40, 40, 31, 31, ctrl | Qt::AltModifier, false, Band::Ellipse},
    };
    for (const int side : {331, 613}) {
        for (const auto& c : cases) {
            test::TestWindow w;
            Form1& window = *w;
            PicContainer* view = window.view();
            ASSERT_TRUE(SetViewSide(window, side));
            Pointer pointer;
            SelectTool(pointer, window, c.tool);
            const QImage under = Enlarged(window);
            pointer.press(view, test::CellCentre(view, c.fromColumn, c.fromRow), Qt::LeftButton);
            pointer.move(view, test::CellCentre(view, c.fromColumn + 1, c.fromRow + 1), c.mods);
            pointer.move(view, test::CellCentre(view, c.toColumn, c.toRow), c.mods);
            const BandShape band{c.kind, test::CellCentre(view, c.fromColumn, c.fromRow),
                                 test::CellCentre(view, c.bandColumn, c.bandRow)};
            EXPECT_TRUE(ShowsBand(Screen(view), under, band, c.filled, qRgb(0, 0, 0)))
                << "side " << side << ", tool " << c.tool << " from " << c.fromColumn << ","
                << c.fromRow << " to " << c.toColumn << "," << c.toRow;
            pointer.release(view, test::CellCentre(view, c.toColumn, c.toRow), Qt::LeftButton);
            EXPECT_TRUE(SameScreen(Screen(view), Enlarged(window))) << "the band is gone";
        }
    }
}

// The cell of device pixel `p` on a view `side` pixels wide: the unit p * 481 / side, rounded
// half to even, divided by 15.
int CellOfPixel(int p, int side) {
    const long n = 481L * p;
    long q = n / side;
    const long twice = 2 * (n - q * side);
    if (twice > side || (twice == side && q % 2 == 1)) ++q;
    return static_cast<int>(q / 15);
}

// Mouse positions reach widgets in whole device pixels; at 962 pixels they fall on every half
// unit, the ties of the rounding.
TEST(ViewScreen, PointerPositionsMapToTheirCellsUpToTheLastUnitAndAHalf) {
    for (const int side : {331, 481, 962}) {
        test::TestWindow w;
        Form1& window = *w;
        PicContainer* view = window.view();
        ASSERT_TRUE(SetViewSide(window, side));
        auto* panel1 = test::Find<QLabel>(window, "Panel1");
        Pointer pointer;
        // Both ends of the view, and a stride through the middle.
        for (int p = 0; p < side; ++p) {
            if (p >= 70 && p < side - 70 && p % 23 != 0) continue;
            const int q = side - 1 - p;
            pointer.move(view, QPointF(p, q));
            const QString expected =
                QString(" %1,%2").arg(CellOfPixel(p, side) + 1).arg(CellOfPixel(q, side) + 1);
            ASSERT_EQ(panel1->text().toStdString(), expected.toStdString())
                << "side " << side << ", at " << p << "," << q;
        }
        // The view's last device pixel lies in column and row 32: a pencil click there paints
        // nothing.
        ASSERT_EQ(CellOfPixel(side - 1, side), 32);
        const Image32 before = window.editor().document.picReal.image();
        pointer.click(view, QPointF(side - 1, side - 1), Qt::LeftButton);
        EXPECT_EQ(window.editor().document.picReal.image(), before);
        EXPECT_TRUE(SameScreen(Screen(view), Enlarged(window)));
    }
}

}  // namespace
}  // namespace tessaro
