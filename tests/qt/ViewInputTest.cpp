#include <gtest/gtest.h>

#include <QMenuBar>
#include <QStatusBar>

#include <QLabel>
#include <QToolButton>
#include <string>
#include <vector>

#include "core/ImageCompare.h"
#include "document/Raster.h"
#include "history/History.h"
#include "qt/Find.h"
#include "qt/MouseEvents.h"
#include "qt/TestWindow.h"
#include "qt/ViewPixels.h"
#include "shell/Form1.h"
#include "shell/WellWidget.h"
#include "tools/ViewCommands.h"
#include "view/PicContainer.h"

// Real mouse input through the window: palette and tool clicks, strokes in the view, the
// history button, and what the document and the status bar make of them.
namespace tessaro {
namespace {

using test::CountColour;
using test::Find;
using test::Pointer;
using test::SameImage;
using test::SameScreen;
using test::Screen;
using test::ScreenRgb;

constexpr Colour kRed = Rgb(255, 0, 0);   // palette cell 12
constexpr Colour kBlue = Rgb(0, 0, 255);  // palette cell 9

struct Cell {
    int column, row;
};

// A window driven by one pointer.
struct Session {
    test::TestWindow w;
    Form1& window = *w;
    Editor& editor = window.editor();
    PicContainer* view = window.view();
    Pointer pointer;

    // Palette cell `index` (0..15) with `button`: the palette's content is 160 x 40 pixels
    // inside its one-pixel border, 20 x 20 pixels a cell.
    void pickColour(int index, Qt::MouseButton button) {
        QWidget* palette = Find(window, "pic16Color");
        pointer.click(palette, QPointF(11 + 20 * (index % 8), 11 + 20 * (index / 8)), button);
    }
    void selectTool(int tool) {
        pointer.click(Find(window, QString("OptTool%1").arg(tool)), QPointF(17, 17),
                      Qt::LeftButton);
        ASSERT_EQ(editor.paint.CurrentTool, tool);
    }
    // Left colour red and right colour blue, picked on the palette, then `tool`.
    void redAndBlueWith(int tool) {
        pickColour(12, Qt::LeftButton);
        pickColour(9, Qt::RightButton);
        selectTool(tool);
    }
    QPointF at(Cell cell) const { return test::CellCentre(view, cell.column, cell.row); }
    // Press at the first cell, move through the others, release at the last.
    void stroke(Qt::MouseButton button, std::vector<Cell> path,
                Qt::KeyboardModifiers pressMods = {}, Qt::KeyboardModifiers moveMods = {},
                Qt::KeyboardModifiers releaseMods = {}) {
        pointer.press(view, at(path.front()), button, pressMods);
        for (std::size_t i = 1; i < path.size(); ++i)
            pointer.move(view, at(path[i]), moveMods);
        pointer.release(view, at(path.back()), button, releaseMods);
    }
    std::string panel(int n) {
        return Find<QLabel>(window, QString("Panel%1").arg(n))->text().toStdString();
    }
    Image32 blank() const { return Image32(editor.settings.TransparentColor); }
    QImage enlarged(const Image32& image) const {
        return test::EnlargedView(image, view->width(), editor.viewState.ShowGrid,
                                  editor.settings.GridColor);
    }
};

TEST(ViewInput, EachButtonsStrokePaintsThatButtonsColourAndGivesItToTheMarker) {
    for (int tool = 0; tool < 5; ++tool) {
        for (const auto button : {Qt::LeftButton, Qt::RightButton}) {
            Session s;
            s.redAndBlueWith(tool);
            s.stroke(button, {{3, 4}, {8, 6}, {12, 9}});
            const Colour ink = button == Qt::LeftButton ? kRed : kBlue;
            Image32 expected = s.blank();
            switch (tool) {
                case 0:
                    for (const Cell& cell : {Cell{3, 4}, Cell{8, 6}, Cell{12, 9}})
                        expected.setPixel(cell.column, cell.row, ink);
                    break;
                case 1:
                    DrawLine(expected, 3, 4, 12, 9, ink);
                    break;
                case 2:
                    DrawRectOutline(expected, 3, 4, 12, 9, ink);
                    break;
                case 3:
                    DrawEllipse(expected, 3, 4, 12, 9, ink, false);
                    break;
                default:
                    expected.fill(ink);
            }
            const std::string what =
                "tool " + std::to_string(tool) + (button == Qt::LeftButton ? ", left" : ", right");
            EXPECT_TRUE(SameImage(s.editor.document.picReal.image(), expected)) << what;
            // The marker, back at the next move, shows the colour of the stroke just finished.
            s.pointer.move(s.view, s.at({20, 20}));
            EXPECT_EQ(Screen(s.view).pixel(s.at({20, 20}).toPoint()) & 0xFFFFFF, ScreenRgb(ink))
                << what;
        }
    }
}

TEST(ViewInput, CtrlAloneAtTheReleaseFillsTheRectangleAndTheOval) {
    const auto ctrl = Qt::ControlModifier;
    const struct {
        int tool;
        Qt::KeyboardModifiers press, move, release;
        bool filled;
    } cases[] = {
        {2, {}, {}, ctrl, true},
        {2, ctrl, ctrl, {}, false},  // Ctrl let go before the button
        {2, {}, {}, ctrl | Qt::ShiftModifier, false},
        {2, {}, {}, {}, false},
        {3, {}, {}, ctrl, true},
        {3, ctrl, ctrl, ctrl | Qt::AltModifier, false},
        {3, {}, {}, {}, false},
    };
    for (const auto& c : cases) {
        Session s;
        s.redAndBlueWith(c.tool);
        s.stroke(Qt::LeftButton, {{4, 5}, {9, 7}, {14, 12}}, c.press, c.move, c.release);
        Image32 expected = s.blank();
        if (c.tool == 2) {
            if (c.filled) FillRect(expected, 4, 5, 14, 12, kRed);
            DrawRectOutline(expected, 4, 5, 14, 12, kRed);
        } else {
            DrawEllipse(expected, 4, 5, 14, 12, kRed, c.filled);
        }
        EXPECT_TRUE(SameImage(s.editor.document.picReal.image(), expected))
            << "tool " << c.tool << (c.filled ? " filled" : " outline");
    }
}

TEST(ViewInput, APressOfTheOtherButtonRestartsTheStrokeThereInItsColour) {
    for (const int tool : {0, 1, 2}) {
        Session s;
        s.redAndBlueWith(tool);
        const std::size_t entries = s.editor.history.UndoList.size();
        s.pointer.press(s.view, s.at({2, 2}), Qt::LeftButton);
        s.pointer.move(s.view, s.at({5, 3}));
        s.pointer.move(s.view, s.at({10, 8}));
        s.pointer.press(s.view, s.at({10, 8}), Qt::RightButton);
        s.pointer.move(s.view, s.at({14, 12}));  // both buttons held
        s.pointer.release(s.view, s.at({14, 12}), Qt::RightButton);
        s.pointer.release(s.view, s.at({14, 12}), Qt::LeftButton);

        Image32 expected = s.blank();
        if (tool == 0) {
            // The left button's cells stay; with both buttons held a move paints nothing.
            expected.setPixel(2, 2, kRed);
            expected.setPixel(5, 3, kRed);
            expected.setPixel(10, 8, kBlue);
        } else if (tool == 1) {
            DrawLine(expected, 10, 8, 14, 12, kBlue);
        } else {
            DrawRectOutline(expected, 10, 8, 14, 12, kBlue);
        }
        EXPECT_TRUE(SameImage(s.editor.document.picReal.image(), expected)) << "tool " << tool;
        EXPECT_EQ(s.editor.history.UndoList.size(), entries + 1) << "tool " << tool;
    }
}

TEST(ViewInput, EveryToolsStrokeMarksTheDocumentAndOneUndoTakesAllOfItBack) {
    const std::vector<Cell> path{{3, 3}, {4, 3}, {5, 4}, {6, 5}};
    const char* duringStroke[] = {" 1x1", " 4x3", " 4x3", " 4x3", " 1x1", " 1x1"};
    for (int tool = 0; tool < 6; ++tool) {
        Session s;
        // A committed picture of many colours, so that every tool's stroke changes it.
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x)
                s.editor.document.picReal.image().setPixel(x, y, Rgb(8 * x, 8 * y, 77));
        AddUndo(s.editor.edit());
        RefreshView(s.editor.view());
        const Image32 before = s.editor.document.picReal.image();
        const std::size_t entries = s.editor.history.UndoList.size();
        s.selectTool(tool);
        ASSERT_FALSE(s.editor.document.Modified);

        s.pointer.press(s.view, s.at(path.front()), Qt::LeftButton);
        for (std::size_t i = 1; i < path.size(); ++i)
            s.pointer.move(s.view, s.at(path[i]));
        EXPECT_EQ(s.panel(2), duringStroke[tool]) << "tool " << tool;
        s.pointer.release(s.view, s.at(path.back()), Qt::LeftButton);

        EXPECT_TRUE(s.editor.document.Modified) << "tool " << tool;
        EXPECT_EQ(s.panel(2), "") << "tool " << tool;
        EXPECT_NE(s.editor.document.picReal.image(), before) << "tool " << tool;
        EXPECT_EQ(s.editor.history.UndoList.size(), entries + 1) << "tool " << tool;
        EXPECT_TRUE(SameScreen(Screen(s.view), s.enlarged(s.editor.document.picReal.image())));

        s.pointer.click(Find(s.window, "cmdUndo"), QPointF(17, 17), Qt::LeftButton);
        EXPECT_TRUE(SameImage(s.editor.document.picReal.image(), before)) << "tool " << tool;
        EXPECT_EQ(s.editor.history.UndoList.size(), entries) << "tool " << tool;
        EXPECT_TRUE(SameScreen(Screen(s.view), s.enlarged(before))) << "tool " << tool;
    }
}

TEST(ViewInput, EveryReleaseInTheViewEmptiesPanel2) {
    Session s;
    s.selectTool(1);
    // Over the palette panel 2 shows a colour; a middle click in the view starts no stroke.
    s.pointer.move(Find(s.window, "pic16Color"), QPointF(11, 11));
    ASSERT_EQ(s.panel(2), "RGB(0,0,0)");
    s.pointer.click(s.view, s.at({4, 4}), Qt::MiddleButton);
    EXPECT_EQ(s.panel(2), "");
    EXPECT_EQ(s.editor.history.UndoList.size(), 1u);
    EXPECT_FALSE(s.editor.document.Modified);
}

TEST(ViewInput, TheLineShowsItsSizeInCellsInEveryDirection) {
    const struct {
        Cell to;
        const char* size;
    } moves[] = {
        {{13, 12}, " 4x3"}, {{7, 12}, " 4x3"}, {{13, 8}, " 4x3"},  {{7, 8}, " 4x3"},
        {{10, 16}, " 1x7"}, {{4, 10}, " 7x1"}, {{10, 10}, " 1x1"}, {{0, 31}, " 11x22"},
    };
    Session s;
    s.selectTool(1);
    s.pointer.press(s.view, s.at({10, 10}), Qt::LeftButton);
    for (const auto& m : moves) {
        s.pointer.move(s.view, s.at(m.to));
        EXPECT_EQ(s.panel(2), m.size) << m.to.column << "," << m.to.row;
    }
    s.pointer.release(s.view, s.at({0, 31}), Qt::LeftButton);
    Image32 expected = s.blank();
    DrawLine(expected, 10, 10, 0, 31, kBlack);
    EXPECT_TRUE(SameImage(s.editor.document.picReal.image(), expected));
}

// Leaving the view, whichever way, hides the marker: onto the bare window or tool panel (which
// also empties panels 1 and 2), a control, the menu bar or the status bar, in one jump. The
// panel's point (90, 300) lies between the tools' buttons and the history's.
TEST(ViewInput, LeavingTheViewHidesTheMarkerAndTheBareWindowEmptiesPanels1And2) {
    const struct {
        const char* surface;
        QPointF at;
        bool bare;
    } cases[] = {
        {"FormBody", {330, 100}, true}, {"FormBody", {100, -5}, true},  // 5 below the view
        {"PicTool", {90, 300}, true},   {"PicTool", {170, 5}, true},
        {"cmdUndo", {17, 17}, false},   {"OptTool3", {17, 17}, false},
        {"menuBar", {40, 5}, false},    {"statusBar", {30, 5}, false},
    };
    for (const auto& c : cases) {
        Session s;
        // The design size with the status bar: the view's side is the inner height less the
        // menu bar and 40, so the surfaces' points above lie off the view.
        const int side =
            s.window.height() - s.window.menuBar()->height() - 20 - s.window.statusBar()->height();
        ASSERT_EQ(s.view->geometry(), QRect(10, 10, side, side));
        ASSERT_LT(s.view->geometry().right(), 330);
        s.pointer.move(Find(s.window, "pic16Color"), QPointF(91, 31));
        ASSERT_EQ(s.panel(2), "RGB(255,0,0)");
        s.pointer.move(s.view, s.at({4, 5}));
        ASSERT_EQ(s.panel(1), " 5,6");
        ASSERT_EQ(s.panel(3), "Trasparente");
        const QImage withMarker = Screen(s.view);
        ASSERT_FALSE(SameScreen(withMarker, s.enlarged(s.blank())));

        QWidget* surface = std::string(c.surface) == "menuBar"     ? s.window.menuBar()
                           : std::string(c.surface) == "statusBar" ? s.window.statusBar()
                                                                   : Find(s.window, c.surface);
        const QPointF at =
            c.at.y() < 0 ? QPointF(c.at.x(), s.view->geometry().bottom() - c.at.y()) : c.at;
        s.pointer.move(surface, at);
        EXPECT_EQ(s.panel(1), c.bare ? "" : " 5,6") << c.surface;
        EXPECT_EQ(s.panel(2), c.bare ? "" : "RGB(255,0,0)") << c.surface;
        EXPECT_EQ(s.panel(3), "Trasparente") << c.surface;
        EXPECT_TRUE(SameScreen(Screen(s.view), s.enlarged(s.blank()))) << c.surface;
    }
}

// The 16 standard colours as the palette must show them, top row first.
constexpr Colour kPaletteColours[16] = {
    Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
    Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
    Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255),
};

// Every pixel of the palette, border included, clicked with both buttons: inside the border a
// click gives the button the colour shown under the pointer; on the border it changes nothing.
TEST(ViewInput, PaletteClicksPickTheCellShownUnderThePointer) {
    Session s;
    QWidget* palette = Find(s.window, "pic16Color");
    ASSERT_EQ(palette->size(), QSize(162, 42));
    const QImage shown = palette->grab().toImage();
    const std::array<WellWidget*, 2> wells{Find<WellWidget>(s.window, "PicMouse0"),
                                           Find<WellWidget>(s.window, "PicMouse1")};
    Colour expected[2] = {kBlack, kWhite};
    for (int y = 0; y < 42; ++y) {
        for (int x = 0; x < 162; ++x) {
            const bool inside = x >= 1 && x <= 160 && y >= 1 && y <= 40;
            if (inside) {
                // Cells of 20 x 20 pixels from (1, 1): top row colours 0..7, bottom row 8..15.
                const Colour cell = kPaletteColours[(y - 1) / 20 * 8 + (x - 1) / 20];
                ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, ScreenRgb(cell))
                    << "shown at " << x << "," << y;
            }
            const int button = (x + y) % 2;
            if (inside) {
                const QRgb rgb = shown.pixel(x, y);
                expected[button] = Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
            }
            s.pointer.click(palette, QPointF(x, y), button == 0 ? Qt::LeftButton : Qt::RightButton);
            ASSERT_EQ(wells[button]->colour(), expected[button]) << "clicked at " << x << "," << y;
            ASSERT_EQ(button == 0 ? s.editor.paint.colours.LeftColor()
                                  : s.editor.paint.colours.RightColor(),
                      expected[button])
                << "clicked at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace tessaro
