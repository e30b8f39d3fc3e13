/*
 * Starts the main window through TestWindow and checks its size and layout, the tool panel's
 * shading, the undo and redo buttons, the status bar and the options saved on closing; one test
 * covers the font loading by itself. Expected geometry is worked out from the live heights of the
 * menu bar and status bar, because those vary with the font. Mouse events go straight to the
 * widgets, and results are read from the widgets and from the editor behind them. The link test
 * needs the stub opener first on PATH, as it reads that opener's log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>

#include "editor/MakerAddress.h"
#include "editor/WindowLayout.h"
#include "platform/FontWarmUp.h"
#include "qt/Find.h"
#include "qt/Modal.h"
#include "qt/MouseEvents.h"
#include "qt/StubOpener.h"
#include "qt/TestWindow.h"
#include "tools/ToolTable.h"
#include "tools/ViewUnits.h"
#include "view/PicContainer.h"

namespace tessaro {
namespace {

using test::Find;

using test::SendMouse;
using test::TestWindow;

// The fonts load beside the start, except where Qt removes a start-up notification's variable
// from the environment, which the loading reads, while it starts.
TEST(FontWarmUp, RunsBesideTheStartUnlessQtChangesTheEnvironment) {
    {
        // This scope ends before the variable is set, because the loading reads the environment
        // and must not run while it changes. The second join must return although nothing is left
        // to wait for.
        FontWarmUp fonts;
        EXPECT_TRUE(fonts.started());
        fonts.join();
        fonts.join();
    }
    qputenv("DESKTOP_STARTUP_ID", "tessaro-test");
    {
        const FontWarmUp fonts;
        EXPECT_FALSE(fonts.started());
    }
    // Removed again so that later tests in this process start without it.
    qunsetenv("DESKTOP_STARTUP_ID");
}

TEST(Shell, StartsAtTheDesignSizeWithItsCaptionIconAndBlankIcon) {
    TestWindow w;
    // The design size is the outer size, the frame included (the offscreen platform has one).
    EXPECT_EQ(w->frameGeometry().size(), QSize(518, 369));
    EXPECT_EQ(w->windowTitle(), "Tessaro");
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_EQ(w->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    // The client area lies below the menu bar; the view is the smaller of
    // h = client height - 20 - the status bar and w = client width - 20 - 175.
    const int client = w->height() - w->menuBar()->height();
    const int side = std::min(client - 20 - w->statusBar()->height(), w->width() - 195);
    EXPECT_EQ(w->view()->geometry(), QRect(10, 10, side, side));
    EXPECT_FALSE(w->editor().document.picReal.hasPicture());
    // The history already holds one entry at the start, with nothing to undo; the first stroke
    // makes it two.
    EXPECT_EQ(w->editor().history.UndoList.size(), 1u);
}

TEST(Shell, TheViewFollowsTheLayoutRuleAtEverySize) {
    TestWindow w;
    // The shapes let either side set the limit: at 800 by 400 the width would allow 800 - 195 =
    // 605 but the height less than 380, so the height decides; at 480 by 600 the width allows only
    // 285.
    for (QSize size : {QSize(800, 400), QSize(480, 600), QSize(700, 700), QSize(1200, 900)}) {
        w->resize(size);
        const int client = size.height() - w->menuBar()->height();
        const int bar = w->statusBar()->height();
        const auto place = PlaceView(size.width(), client, bar, 0, 175);
        ASSERT_TRUE(place);
        EXPECT_EQ(w->view()->geometry(), QRect(place->left, place->top, place->side, place->side))
            << size.width() << "x" << size.height();
        QWidget* panel = Find(*w, "PicTool");
        EXPECT_EQ(panel->geometry(), QRect(size.width() - 175, 0, 175, client - bar));
        EXPECT_EQ(w->view()->content().size(), w->view()->size()) << "repainted at the new size";
    }
    // Smaller than its least size the window does not go: the panel keeps all its controls.
    w->resize(150, 150);
    QApplication::processEvents();
    // The sizes are read back from the window, since resize() stops at the minimum size and does
    // not reach 150 by 150.
    const int client = w->height() - w->menuBar()->height();
    QWidget* panel = Find(*w, "PicTool");
    EXPECT_GE(panel->height(), PanelControlsBottom(kToolCount)) << "down to the lowest control";
    EXPECT_EQ(panel->height(), client - w->statusBar()->height());
    const auto place = PlaceView(w->width(), client, w->statusBar()->height(), 0, 175);
    ASSERT_TRUE(place);
    EXPECT_EQ(w->view()->geometry(), QRect(place->left, place->top, place->side, place->side));
}

TEST(Shell, TheHistoryButtonsAndThePanelsShading) {
    TestWindow w;
    EXPECT_EQ(Find(*w, "cmdUndo")->toolTip(), "Undo");
    EXPECT_EQ(Find(*w, "CmdRedo")->toolTip(), "Redo");

    // The panel's own background: darker at both edges, the face colour in the middle.
    QWidget* panel = Find(*w, "PicTool");
    const QImage shot = panel->grab().toImage();
    const QColor face = panel->palette().color(QPalette::Button);
    // Starting from the palette's own face colour keeps the expected values in line with the style
    // in use; the result is indexed by column, 0 to 174.
    const auto columns = PanelShading(Rgb(face.red(), face.green(), face.blue()), 175);
    // Each column seen near the panel's foot, at the lowest point no control covers.
    for (int x : {0, 1, 5, 60, 170, 174}) {
        // Climbs from near the foot until no child covers the point; -1 would mean that controls
        // cover the whole column.
        int y = shot.height() - 3;
        while (y >= 0 && panel->childAt(x, y))
            --y;
        ASSERT_GE(y, 0) << x;
        const auto rgb = SplitRgb(columns[static_cast<std::size_t>(x)]);
        EXPECT_EQ(shot.pixelColor(x, y), QColor(rgb[0], rgb[1], rgb[2])) << x << "," << y;
    }
}

TEST(Shell, HistoryButtonsFollowTheStrokesAndUndoThem) {
    TestWindow w;
    auto* undo = Find<QToolButton>(*w, "cmdUndo");
    auto* redo = Find<QToolButton>(*w, "CmdRedo");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    PicContainer* view = w->view();
    // The centre of cell (0, 0), turned from the view's units into widget pixels, so the stroke
    // lands on the pixel (0, 0) that the checks below read.
    const QPointF cell(CellCentre(0) * view->pixelsPerUnit(),
                       CellCentre(0) * view->pixelsPerUnit());
    SendMouse(view, QEvent::MouseButtonPress, cell, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, cell, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(w->editor().history.UndoList.size(), 2u) << "one stroke, one entry";

    undo->click();
    EXPECT_EQ(w->editor().document.picReal.pixel(0, 0), w->editor().settings.TransparentColor);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    redo->click();
    EXPECT_EQ(w->editor().document.picReal.pixel(0, 0), kBlack);
}

TEST(Shell, StatusBarHasFiveTaggedPanelsAndPanelFiveIsTheWebLink) {
    TestWindow w;
    QStatusBar* bar = Find<QStatusBar>(*w, "StatBar");
    EXPECT_GE(bar->height(), 20) << "taller where the bar's font needs it (StatusBar tests)";
    const int widths[] = {50, 50, 100, 120};
    const char* tags[] = {"", "", "", "nome", "sito"};
    QLabel* panels[5];
    for (int i = 0; i < 5; ++i) {
        panels[i] = Find<QLabel>(*w, QString("Panel%1").arg(i + 1));
        EXPECT_EQ(panels[i]->property("tag").toString(), tags[i]);
        // Wider where the bar's font needs it (StatusBar tests), never narrower.
        if (i < 4) {
            EXPECT_GE(panels[i]->width(), widths[i]);
        }
    }
    EXPECT_GT(panels[4]->width(), 0) << "panel 5 keeps what the others leave";
    EXPECT_EQ(panels[2]->text(), "Nuova icona");
    EXPECT_FALSE(panels[4]->text().isEmpty());

    int links = 0;
    QObject::connect(&*w, &Form1::webLinkRequested, [&links] { ++links; });
    SendMouse(panels[3], QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(links, 0);
    // The log grows across the tests of this process, so the count is compared with its value just
    // before the press.
    const qsizetype before = test::OpenedAddresses().size();
    SendMouse(panels[4], QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(links, 1);
    // The opener is a separate process that appends to the log in its own time, so its line may
    // come after the press has returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::OpenedAddresses().size() == before + 1; },
                                test::kDialogWaitMs));
    EXPECT_EQ(test::OpenedAddresses().back(), panels[4]->toolTip()) << "the address panel 5 shows";
    EXPECT_EQ(panels[4]->toolTip().toStdString(),
              MakerWebAddressFor(QCoreApplication::applicationDirPath().toStdString()))
        << "the address the start worked out";
}

TEST(Shell, PanelFiveElidesTheAddressInTheMiddleWhereItDoesNotFitWithItAllAsTooltip) {
    TestWindow w;
    auto* panel = Find<QLabel>(*w, "Panel5");
    const QString address = panel->toolTip();
    ASSERT_TRUE(address.startsWith("file:///")) << address.toStdString();
    for (const int width : {1200, 420}) {
        w->resize(width, 369);
        QApplication::processEvents();
        const QString shown = panel->text();
        // The room is measured from the panel once the layout has settled, not worked out from
        // `width`; whether the address fits depends on the font and on the length of the program's
        // path.
        const int room = panel->contentsRect().width();
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), room) << width;
        if (panel->fontMetrics().horizontalAdvance(address) <= room) {
            EXPECT_EQ(shown, address) << width;
        } else {
            // 0x2026 is the ellipsis; what stands before it must be an unchanged start of the
            // address.
            EXPECT_TRUE(shown.contains(QChar(0x2026))) << width << ": " << shown.toStdString();
            EXPECT_TRUE(address.startsWith(shown.left(shown.indexOf(QChar(0x2026))))) << width;
        }
        EXPECT_EQ(panel->toolTip(), address);
    }
}

TEST(Shell, ClosingWritesTheFourOptionsInOrder) {
    TestWindow w;
    w->editor().settings.UndoLevels = 7;
    w->editor().viewState.ShowGrid = false;
    EXPECT_TRUE(w->close());
    // Read while `w` still lives, since its temporary folder goes, with the file in it, when it is
    // destroyed.
    QFile file(w.iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // A colour is written as one number, red + green * 256 + blue * 65536: the default transparent
    // colour (85, 106, 142) gives 85 + 27136 + 9306112 = 9333333.
    EXPECT_EQ(lines, QStringList({"[Option]", "Trasparente=9333333", "SfondoBMP=12632256",
                                  "Griglia=0", "LivelliUndo=7"}));
}

}  // namespace
}  // namespace tessaro
