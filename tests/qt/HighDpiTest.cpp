#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/FlatBorder.h"
#include "qt/ButtonPicture.h"
#include "qt/Find.h"
#include "qt/MouseEvents.h"
#include "qt/TestWindow.h"
#include "qt/ViewPixels.h"
#include "shell/ArtworkQt.h"
#include "shell/Form1.h"
#include "tools/ToolTable.h"
#include "view/PicContainer.h"

// The window at the screen's device pixel ratio. ctest runs these once more under each of
// several QT_SCALE_FACTOR values, integer and fractional; the plain run checks ratio 1.
namespace tessaro {
namespace {

using test::DevicePixel;
using test::SameScreen;

qreal Ratio() {
    const qreal ratio = qApp->devicePixelRatio();
    // A run asked for a scale must get it, or it proves nothing.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        EXPECT_DOUBLE_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    return ratio;
}

Image32 DistinctPicture() {
    Image32 image;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            image.setPixel(x, y, Rgb(8 * x + 3, 8 * y + 5, 77));
    return image;
}

// The device pixels the view covers in the window at `ratio`: between its edges, each
// rounded to the nearest device pixel, as the window's backing store places them.
QRect DeviceRect(const QWidget* view, qreal ratio) {
    const QPoint at = view->mapTo(view->window(), QPoint());
    return {QPoint(qRound(at.x() * ratio), qRound(at.y() * ratio)),
            QPoint(qRound((at.x() + view->width()) * ratio) - 1,
                   qRound((at.y() + view->height()) * ratio) - 1)};
}

// The whole window as the screen shows it, in device pixels.
QImage WindowScreen(Form1& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The view after a repaint on `width` x `height` device pixels: each document pixel a solid
// block (device column p shows column 32 p / width, row q row 32 q / height), each grid dot
// the device pixel nearest its unit position.
QImage EnlargedOn(const Image32& image, int width, int height, Colour gridColour) {
    QImage view(width, height, QImage::Format_RGB32);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            test::FillPixels(view, test::BlockFirst(x, width), test::BlockFirst(y, height),
                             test::BlockLast(x, width), test::BlockLast(y, height),
                             image.pixel(x, y));
    for (int line = 0; line <= 480; line += 15)
        for (int along = 0; along <= 480; along += 5) {
            test::FillPixels(view, DevicePixel(along, width), DevicePixel(line, height),
                             DevicePixel(along, width), DevicePixel(line, height), gridColour);
            test::FillPixels(view, DevicePixel(line, width), DevicePixel(along, height),
                             DevicePixel(line, width), DevicePixel(along, height), gridColour);
        }
    return view;
}

// The device positions of the grid colour along device row `y` of `screen`.
std::vector<int> DotsAlong(const QImage& screen, int y, QRgb dot) {
    std::vector<int> xs;
    for (int x = 0; x < screen.width(); ++x)
        if ((screen.pixel(x, y) & 0xFFFFFF) == (dot & 0xFFFFFF)) xs.push_back(x);
    return xs;
}

TEST(HighDpi, TheViewShowsEachDocumentPixelInWholeDevicePixelsAndTheDotsEvenlySpaced) {
    const qreal ratio = Ratio();
    for (const int side : {250, 331, 400, 481}) {
        for (const bool toolbar : {false, true}) {
            test::TestWindow w;
            Form1& window = *w;
            Editor& editor = window.editor();
            editor.document.picReal.image() = DistinctPicture();
            // The toolbar moves the view by its height: other fractions of a device pixel.
            if (toolbar) test::Action(window, "mntbar")->trigger();
            ASSERT_TRUE(test::SetViewSide(window, side)) << side;
            const QRect covered = DeviceRect(window.view(), ratio);
            const QImage all = WindowScreen(window);
            const QImage screen = all.copy(covered);
            SCOPED_TRACE("side " + std::to_string(side) + (toolbar ? " with" : " without") +
                         " toolbar at ratio " + std::to_string(ratio));
            // The grey margin just outside: the view covers no more and no less.
            for (const QPoint outside : {QPoint(covered.left() - 1, covered.center().y()),
                                         QPoint(covered.right() + 1, covered.center().y()),
                                         QPoint(covered.center().x(), covered.top() - 1),
                                         QPoint(covered.center().x(), covered.bottom() + 1)})
                EXPECT_EQ(all.pixel(outside) & 0xFFFFFF, 0x808080u)
                    << outside.x() << "," << outside.y();
            // Only document colours and the dot colour, every dot where its unit position
            // rounds.
            EXPECT_TRUE(
                SameScreen(screen, EnlargedOn(editor.document.picReal.image(), screen.width(),
                                              screen.height(), editor.settings.GridColor)));
            // Along the top grid line: one dot every 5 units, gaps within one device pixel.
            const std::vector<int> dots =
                DotsAlong(screen, 0, test::ScreenRgb(editor.settings.GridColor));
            ASSERT_EQ(dots.size(), 97u);
            std::vector<int> gaps;
            for (std::size_t i = 1; i < dots.size(); ++i)
                gaps.push_back(dots[i] - dots[i - 1]);
            const auto [least, most] = std::minmax_element(gaps.begin(), gaps.end());
            EXPECT_LE(*most - *least, 1);
            EXPECT_EQ(dots.back(), DevicePixel(480, screen.width()));
        }
    }
}

TEST(HighDpi, AViewThatOnlyMovesStillFillsTheDevicePixelsItCovers) {
    const qreal ratio = Ratio();
    for (const int width : {526, 527, 530}) {
        test::TestWindow w;
        Form1& window = *w;
        Editor& editor = window.editor();
        editor.document.picReal.image() = DistinctPicture();
        // Taller than wide: the width sets the side, and the toolbar only moves the view.
        window.resize(width, 720);
        QApplication::processEvents();
        const QSize before = window.view()->size();
        test::Action(window, "mntbar")->trigger();
        QApplication::processEvents();
        ASSERT_EQ(window.view()->size(), before);
        const QRect covered = DeviceRect(window.view(), ratio);
        EXPECT_TRUE(SameScreen(WindowScreen(window).copy(covered),
                               EnlargedOn(editor.document.picReal.image(), covered.width(),
                                          covered.height(), editor.settings.GridColor)))
            << "window " << width << " wide at ratio " << ratio;
    }
}

TEST(HighDpi, AFreehandCellCoversItsDevicePixelsEdgesIncluded) {
    const qreal ratio = Ratio();
    test::TestWindow w;
    Form1& window = *w;
    Editor& editor = window.editor();
    editor.document.picReal.image() = DistinctPicture();
    ASSERT_TRUE(test::SetViewSide(window, 331));
    PicContainer* view = window.view();
    const QRect covered = DeviceRect(view, ratio);
    const int across = covered.width(), down = covered.height();
    QImage expected =
        EnlargedOn(editor.document.picReal.image(), across, down, editor.settings.GridColor);
    test::Pointer pointer;
    pointer.press(view, test::CellCentre(view, 7, 9), Qt::LeftButton);
    test::FillPixels(expected, DevicePixel(15 * 7, across), DevicePixel(15 * 9, down),
                     DevicePixel(15 * 8, across), DevicePixel(15 * 10, down), kBlack);
    EXPECT_TRUE(SameScreen(WindowScreen(window).copy(covered), expected)) << "ratio " << ratio;
    pointer.release(view, test::CellCentre(view, 7, 9), Qt::LeftButton);
}

// A picture `logical` pixels wide at `ratio` holds one art pixel per block of device pixels:
// only the art's colours, no blends.
::testing::AssertionResult Replicated(const QImage& shown, const QImage& art, qreal ratio) {
    const int device = qRound(art.width() * ratio);
    if (shown.width() != device || shown.height() != device)
        return ::testing::AssertionFailure()
               << shown.width() << "x" << shown.height() << " instead of " << device;
    for (int y = 0; y < device; ++y)
        for (int x = 0; x < device; ++x) {
            const int ax = x * art.width() / device, ay = y * art.height() / device;
            if (shown.pixel(x, y) != art.pixel(ax, ay))
                return ::testing::AssertionFailure()
                       << "(" << x << "," << y << ") " << std::hex << shown.pixel(x, y)
                       << " instead of " << art.pixel(ax, ay);
        }
    return ::testing::AssertionSuccess();
}

TEST(HighDpi, CursorsAndToolPicturesAreDrawnAtTheScreensResolution) {
    const qreal ratio = Ratio();
    for (const CursorArt* drawn : {&kPencilCursor, &kLineCursor, &kEraserCursor,
                                   FindCursor("Point"), FindCursor("Indice")}) {
        ASSERT_NE(drawn, nullptr);
        const char* name = drawn->name.data();
        const QCursor cursor = CursorOf(*drawn);
        const QPixmap shown = cursor.pixmap();
        EXPECT_DOUBLE_EQ(shown.devicePixelRatio(), ratio) << name;
        const QImage art =
            CursorOf(*drawn, 1).pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(Replicated(shown.toImage().convertToFormat(QImage::Format_ARGB32), art, ratio))
            << name;
        EXPECT_EQ(cursor.hotSpot(), CursorOf(*drawn, 1).hotSpot()) << name;
    }
    test::TestWindow w;
    for (int i = 0; i < kToolCount; ++i) {
        auto* button = test::Find<QToolButton>(*w, QString("OptTool%1").arg(i));
        ASSERT_NE(button, nullptr);
        const QImage art = test::ButtonPicture(*kToolTable[static_cast<std::size_t>(i)].picture);
        const QImage shown = button->icon()
                                 .pixmap(QSize(24, 24), ratio)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(Replicated(shown, art, ratio)) << "tool " << i;
    }
}

// Every flat button of the window, tools, shifts, undo and redo, checked or not, enabled or
// not: the outermost device pixels in the middle of each side show its edge, not its face.
TEST(HighDpi, AFlatButtonsEdgeLiesOnItsBoundsOnEverySide) {
    const qreal ratio = Ratio();
    test::TestWindow w;
    const QImage screen = WindowScreen(*w);
    int seen = 0;
    for (const FlatButton* button : w->findChildren<FlatButton*>()) {
        if (!button->isVisible() || !button->property(kFlatBorderProperty).toBool()) continue;
        ++seen;
        const QRect covered = DeviceRect(button, ratio);
        const QPoint middle = covered.center();
        const QRgb edge = screen.pixel(covered.left(), middle.y());
        const QRgb face = screen.pixel(covered.left() + qRound(3 * ratio), middle.y());
        const std::string name = button->objectName().toStdString();
        EXPECT_NE(edge, face) << name;
        EXPECT_EQ(screen.pixel(covered.right(), middle.y()), edge) << name << " right";
        EXPECT_EQ(screen.pixel(middle.x(), covered.top()), edge) << name << " top";
        EXPECT_EQ(screen.pixel(middle.x(), covered.bottom()), edge) << name << " bottom";
    }
    EXPECT_GE(seen, 12);

    // The focus frame lies as far inside the edge on the right and bottom as on the left and
    // top, to a device pixel where the ratio is fractional.
    ASSERT_TRUE(w.activate());
    const int slack = ratio == std::floor(ratio) ? 0 : 1;
    for (const char* name : {"OptTool2", "CmdSx", "CmdBasso"}) {
        auto* button = test::Find<QToolButton>(*w, name);
        ASSERT_NE(button, nullptr);
        const QImage plain = WindowScreen(*w);
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus()) << name;
        const QImage focused = WindowScreen(*w);
        const QRect covered = DeviceRect(button, ratio);
        QRect frame;
        for (int y = covered.top(); y <= covered.bottom(); ++y)
            for (int x = covered.left(); x <= covered.right(); ++x)
                if (plain.pixel(x, y) != focused.pixel(x, y)) frame |= QRect(x, y, 1, 1);
        ASSERT_FALSE(frame.isEmpty()) << name;
        EXPECT_LE(std::abs((frame.left() - covered.left()) - (covered.right() - frame.right())),
                  slack)
            << name;
        EXPECT_LE(std::abs((frame.top() - covered.top()) - (covered.bottom() - frame.bottom())),
                  slack)
            << name;
    }
}

TEST(HighDpi, ThePreviewPointerIsTheIconAtTheScreensResolution) {
    const qreal ratio = Ratio();
    test::TestWindow w;
    Editor& editor = w->editor();
    test::ClickCell(w->view(), 3, 4);  // a committed picture, which the preview needs
    QWidget* preview = test::Find(*w, "picReal");
    ASSERT_NE(preview, nullptr);
    test::SendMouse(preview, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    const QCursor* cursor = QApplication::overrideCursor();
    ASSERT_NE(cursor, nullptr);
    QImage art(kIconSize, kIconSize, QImage::Format_ARGB32);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const Colour colour = editor.document.picReal.pixel(x, y);
            art.setPixel(x, y,
                         colour == editor.settings.TransparentColor
                             ? qRgba(0, 0, 0, 0)
                             : qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        }
    EXPECT_DOUBLE_EQ(cursor->pixmap().devicePixelRatio(), ratio);
    EXPECT_TRUE(
        Replicated(cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), art, ratio));
    EXPECT_EQ(cursor->hotSpot(), QPoint(16, 16));
    test::SendMouse(preview, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
}

// The window's device pixels as its backing store holds them: what the repaints so far left
// there, each only over its own area (unlike `grab`, which paints everything again).
QImage ShownPixels(Form1& window) {
    QApplication::processEvents();
    QPaintDevice* device = window.backingStore()->paintDevice();
    if (device->devType() != QInternal::Image) {
        ADD_FAILURE() << "the backing store holds no image";
        return {};
    }
    return static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
}

// The pointer over the view of `window`, checking after each of its events that the device
// pixels the repaints of only what changed left are those a repaint of the whole view shows:
// no trace of a marker or band where it was, none missing where it is.
class CheckedPointer {
  public:
    CheckedPointer(Form1& window, qreal ratio)
        : m_window(window), m_view(window.view()), m_ratio(ratio) {}

    // What the test does now, named on a failure.
    std::string step;

    QPointF at(int column, int row) const { return test::CellCentre(m_view, column, row); }
    void press(QPointF at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        m_pointer.press(m_view, at, Qt::LeftButton, mods);
        check("press");
    }
    void move(QPointF at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        m_pointer.move(m_view, at, mods);
        check("move");
    }
    void release(QPointF at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        m_pointer.release(m_view, at, Qt::LeftButton, mods);
        check("release");
    }
    void hover(int column, int row) { move(at(column, row)); }
    // Selects tool `tool` by its button.
    void choose(int tool) {
        auto* button = test::Find<QToolButton>(m_window, QString("OptTool%1").arg(tool));
        ASSERT_NE(button, nullptr);
        m_pointer.click(button, QPointF(12, 12), Qt::LeftButton);
        ASSERT_EQ(m_window.editor().paint.CurrentTool, tool);
        check("tool chosen");
    }
    // A drag of tool `tool` through `cells`, the first pressed, the last released.
    void drag(int tool, const std::vector<QPoint>& cells,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
        choose(tool);
        press(at(cells[0].x(), cells[0].y()), mods);
        for (const QPoint cell : cells)
            move(at(cell.x(), cell.y()), mods);
        release(at(cells.back().x(), cells.back().y()), mods);
    }
    void leave() {
        m_pointer.move(&m_window, QPointF(2, m_window.height() - 2));
        check("leave");
    }
    void check(const char* event) {
        const QRect covered = DeviceRect(m_view, m_ratio);
        EXPECT_TRUE(
            SameScreen(ShownPixels(m_window).copy(covered), WindowScreen(m_window).copy(covered)))
            << step << ", " << event << ", side " << m_view->width() << " at ratio " << m_ratio;
    }

  private:
    Form1& m_window;
    PicContainer* m_view;
    qreal m_ratio;
    test::Pointer m_pointer;
};

TEST(HighDpi, RepaintingOnlyWhatChangedShowsWhatAWholeRepaintShows) {
    const qreal ratio = Ratio();
    for (const int side : {331, 613}) {
        test::TestWindow w;
        Form1& window = *w;
        window.editor().document.picReal.image() = DistinctPicture();
        ASSERT_TRUE(test::SetViewSide(window, side));
        CheckedPointer p(window, ratio);
        const struct {
            const char* what;
            std::function<void()> step;
        } steps[] = {
            {"hover",
             [&] {
                 p.hover(3, 4);
                 p.hover(4, 4);
                 p.hover(5, 6);
                 p.hover(31, 31);
                 p.hover(0, 0);
             }},
            {"hover within a cell",
             [&] {
                 p.move(p.at(7, 7) + QPointF(3, 2));
                 p.move(p.at(7, 7) - QPointF(3, 2));
             }},
            {"line",
             [&] {
                 p.drag(1, {{4, 4}, {20, 9}, {9, 25}, {30, 30}, {5, 5}});
             }},
            {"line band, every direction",
             [&] {
                 p.drag(1, {{10, 10}, {25, 2}, {2, 25}, {1, 1}, {11, 12}, {10, 10}});
             }},
            {"rectangle",
             [&] {
                 p.drag(2, {{6, 6}, {28, 20}, {3, 2}, {30, 1}, {7, 8}});
             }},
            {"filled rectangle",
             [&] {
                 p.drag(2, {{20, 20}, {31, 31}, {0, 0}, {18, 22}}, Qt::ControlModifier);
             }},
            {"oval, filled on the way",
             [&] {
                 p.choose(3);
                 p.press(p.at(16, 16));
                 p.move(p.at(31, 0));
                 p.move(p.at(0, 31), Qt::ControlModifier);
                 p.move(p.at(14, 18), Qt::ControlModifier);
                 p.move(p.at(14, 18));
                 p.release(p.at(14, 18));
             }},
            {"pencil",
             [&] {
                 p.drag(0, {{1, 1}, {2, 1}, {2, 2}, {12, 30}});
             }},
            {"eraser",
             [&] {
                 p.drag(5, {{4, 4}, {5, 4}, {6, 6}});
                 p.hover(9, 9);
                 p.hover(10, 9);
             }},
            {"grid off",
             [&] {
                 test::Action(window, "mnuGrid")->trigger();
                 p.check("grid off");
                 p.hover(20, 20);
                 p.hover(21, 22);
             }},
            {"line without grid",
             [&] {
                 p.drag(1, {{2, 2}, {29, 3}, {3, 3}});
                 p.hover(8, 8);
             }},
            {"grid on",
             [&] {
                 test::Action(window, "mnuGrid")->trigger();
                 p.check("grid on");
                 p.hover(9, 8);
             }},
            {"fill",
             [&] {
                 p.drag(4, {{0, 0}});
                 p.drag(4, {{16, 16}});
             }},
            {"pencil over a cell already black and back over its cells",
             [&] {
                 p.drag(0, {{16, 16}, {17, 16}, {16, 16}, {16, 17}});
             }},
            {"a pencil stroke of seventy cells, twice",
             [&] {
                 std::vector<QPoint> cells;
                 for (int i = 0; i < 70; ++i)
                     cells.push_back({i % 32, 20 + i / 32});
                 p.drag(0, cells);
                 p.drag(0, cells);  // over its own black: squares, no pixel changes
             }},
            {"undo and redo",
             [&] {
                 test::Find<QToolButton>(window, "cmdUndo")->click();
                 p.check("undo");
                 test::Find<QToolButton>(window, "cmdUndo")->click();
                 p.check("undo again");
                 test::Find<QToolButton>(window, "CmdRedo")->click();
                 p.check("redo");
             }},
            {"flip and shift",
             [&] {
                 test::Action(window, "mnflip0")->trigger();
                 p.check("flip");
                 test::Action(window, "mnflip5")->trigger();
                 p.check("invert");
             }},
            {"the pointer leaves", [&] { p.leave(); }},
        };
        for (const auto& s : steps) {
            p.step = s.what;
            s.step();
        }
    }
}

// A stroke's squares stay where a move of the view puts them, also at a fractional ratio where
// the move changes the device pixels the view covers; no paint repaints the picture shown or
// feeds the shift buffer `PicW`.
TEST(HighDpi, AStrokesCellsFollowAMoveOfTheViewAndNoPaintChangesTheEditor) {
    const qreal ratio = Ratio();
    for (const int width : {526, 527, 530}) {
        test::TestWindow w;
        Form1& window = *w;
        Editor& editor = window.editor();
        editor.document.picReal.image() = DistinctPicture();
        window.resize(width, 720);
        QApplication::processEvents();
        PicContainer* view = window.view();
        const QSize before = view->size();
        test::Pointer pointer;
        pointer.press(view, test::CellCentre(view, 7, 9), Qt::LeftButton);
        QApplication::processEvents();
        const std::uint64_t repaints = editor.viewState.shown.repaints;
        const Image32 shiftBuffer(Rgb(1, 2, 3));
        editor.document.PicW = shiftBuffer;

        test::Action(window, "mntbar")->trigger();
        QApplication::processEvents();
        ASSERT_EQ(view->size(), before);
        const QRect covered = DeviceRect(view, ratio);
        const int across = covered.width(), down = covered.height();
        QImage expected =
            EnlargedOn(editor.document.picReal.image(), across, down, editor.settings.GridColor);
        test::FillPixels(expected, DevicePixel(15 * 7, across), DevicePixel(15 * 9, down),
                         DevicePixel(15 * 8, across), DevicePixel(15 * 10, down), kBlack);
        const std::string trace =
            "window " + std::to_string(width) + " wide at ratio " + std::to_string(ratio);
        EXPECT_TRUE(SameScreen(ShownPixels(window).copy(covered), expected)) << trace;
        EXPECT_TRUE(SameScreen(WindowScreen(window).copy(covered), expected)) << trace;
        EXPECT_EQ(editor.viewState.shown.repaints, repaints) << trace;
        EXPECT_EQ(editor.document.PicW, shiftBuffer) << trace;
        pointer.release(view, test::CellCentre(view, 7, 9), Qt::LeftButton);
    }
}

// Counts the view's paints and the area they cover.
struct PaintCounter : QObject {
    int paints = 0;
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

TEST(HighDpi, AMoveWithinOneCellRepaintsNothingAndTheNextCellOnlyTheMarkers) {
    Ratio();
    test::TestWindow w;
    Form1& window = *w;
    ASSERT_TRUE(test::SetViewSide(window, 481));
    PicContainer* view = window.view();
    test::Pointer pointer;
    const auto at = [&](int column, int row) { return test::CellCentre(view, column, row); };
    pointer.move(view, at(10, 10));
    QApplication::processEvents();
    PaintCounter counter;
    view->installEventFilter(&counter);
    for (const QPointF nudge : {QPointF(1, 0), QPointF(0, 1), QPointF(-6, -6), QPointF(6, 6)})
        pointer.move(view, at(10, 10) + nudge);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "moves within one cell";

    // To the next cell: the old and the new marker, 15 pixels each, and their pens' reach.
    pointer.move(view, at(11, 10));
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    const QRect bounds = counter.painted.boundingRect();
    EXPECT_TRUE(bounds.contains(QRect(QPoint(151, 151), QPoint(180, 165))))
        << bounds.x() << "," << bounds.y() << " " << bounds.width() << "x" << bounds.height();
    EXPECT_LE(bounds.width(), 30 + 8);
    EXPECT_LE(bounds.height(), 15 + 8);
    view->removeEventFilter(&counter);
}

// The press gives the view the focus, and the release shows the new picture: neither repaints
// more than the stroke's cells, the marker and their edges.
TEST(HighDpi, AStrokeRepaintsOnlyItsCellsFromThePressToTheRelease) {
    Ratio();
    test::TestWindow w;
    Form1& window = *w;
    ASSERT_TRUE(test::SetViewSide(window, 481));
    PicContainer* view = window.view();
    view->clearFocus();
    test::Pointer pointer;
    const auto at = [&](int column, int row) { return test::CellCentre(view, column, row); };
    pointer.move(view, at(10, 10));
    QApplication::processEvents();
    PaintCounter counter;
    view->installEventFilter(&counter);
    pointer.press(view, at(10, 10), Qt::LeftButton);
    pointer.move(view, at(11, 10));
    pointer.move(view, at(11, 11));
    QApplication::processEvents();
    ASSERT_TRUE(view->hasFocus());
    // Cells 10..11 across and down: pixels 150 to 180, a few more for the edges.
    const QRect cells(QPoint(146, 146), QPoint(184, 184));
    EXPECT_TRUE(cells.contains(counter.painted.boundingRect())) << "press and moves";
    counter.painted = QRegion();
    pointer.release(view, at(11, 11), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
    EXPECT_TRUE(cells.contains(counter.painted.boundingRect())) << "release";
    EXPECT_TRUE(counter.painted.contains(QRect(QPoint(150, 150), QPoint(164, 164))));
    view->removeEventFilter(&counter);
}

}  // namespace
}  // namespace tessaro
