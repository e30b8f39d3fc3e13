#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QToolButton>
#include <algorithm>
#include <vector>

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
using test::EnlargedView;
using test::SameScreen;
using test::Screen;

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

// Resizes the window until the view is `side` logical pixels square.
bool SetViewSide(Form1& window, int side) {
    return test::SetViewSide(window, side);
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
        test::TestWindow w;
        Form1& window = *w;
        Editor& editor = window.editor();
        editor.picReal.image() = DistinctPicture();
        ASSERT_TRUE(SetViewSide(window, side)) << side;
        const int device = qRound(side * ratio);
        const QImage screen = Screen(window.view());
        ASSERT_EQ(screen.size(), QSize(device, device)) << "side " << side;
        // Only document colours and the dot colour, every dot where its unit position rounds.
        EXPECT_TRUE(SameScreen(
            screen, EnlargedView(editor.picReal.image(), device, true, editor.settings.GridColor)))
            << "side " << side << " at ratio " << ratio;
        // Along the top grid line: one dot every 5 units, gaps within one device pixel.
        const std::vector<int> dots =
            DotsAlong(screen, 0, test::ScreenRgb(editor.settings.GridColor));
        ASSERT_EQ(dots.size(), 97u) << "side " << side;
        std::vector<int> gaps;
        for (std::size_t i = 1; i < dots.size(); ++i)
            gaps.push_back(dots[i] - dots[i - 1]);
        const auto [least, most] = std::minmax_element(gaps.begin(), gaps.end());
        EXPECT_LE(*most - *least, 1) << "side " << side << " at ratio " << ratio;
        EXPECT_EQ(dots.back(), DevicePixel(480, device));
    }
}

TEST(HighDpi, AFreehandCellCoversItsDevicePixelsEdgesIncluded) {
    const qreal ratio = Ratio();
    test::TestWindow w;
    Form1& window = *w;
    Editor& editor = window.editor();
    editor.picReal.image() = DistinctPicture();
    ASSERT_TRUE(SetViewSide(window, 331));
    const int device = qRound(331 * ratio);
    PicContainer* view = window.view();
    QImage expected = EnlargedView(editor.picReal.image(), device, true, editor.settings.GridColor);
    test::Pointer pointer;
    pointer.press(view, test::CellCentre(view, 7, 9), Qt::LeftButton);
    test::FillPixels(expected, DevicePixel(15 * 7, device), DevicePixel(15 * 9, device),
                     DevicePixel(15 * 8, device), DevicePixel(15 * 10, device), kBlack);
    EXPECT_TRUE(SameScreen(Screen(view), expected)) << "ratio " << ratio;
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
    for (const char* name : {"Matita", "Linea", "Gomma", "Point", "Indice"}) {
        const QCursor cursor = CursorNamed(name);
        const QPixmap shown = cursor.pixmap();
        EXPECT_DOUBLE_EQ(shown.devicePixelRatio(), ratio) << name;
        const QImage art =
            CursorNamed(name, 1).pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(Replicated(shown.toImage().convertToFormat(QImage::Format_ARGB32), art, ratio))
            << name;
        EXPECT_EQ(cursor.hotSpot(), CursorNamed(name, 1).hotSpot()) << name;
    }
    test::TestWindow w;
    for (int i = 0; i < kToolCount; ++i) {
        auto* button = test::Find<QToolButton>(*w, QString("OptTool%1").arg(i));
        ASSERT_NE(button, nullptr);
        const QImage art = ButtonPixmap(*kToolTable[static_cast<std::size_t>(i)].picture)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
        const QImage shown = button->icon()
                                 .pixmap(QSize(24, 24), ratio)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(Replicated(shown, art, ratio)) << "tool " << i;
    }
}

}  // namespace
}  // namespace tessaro
