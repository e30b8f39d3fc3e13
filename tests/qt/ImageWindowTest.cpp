/*
 * Drives the image menu, the arrow buttons and the menu's shortcut keys in a live TestWindow and
 * checks the pixels they leave. The key test draws a lopsided picture with simulated clicks, works
 * out the expected result on its own Image32, then compares it with both the document and the view
 * after the key, after undo and after redo. Each test, and each command in the key test, builds
 * its own window, so no picture or undo history carries over.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "core/ImageCompare.h"
#include "qt/MouseEvents.h"
#include "qt/TestWindow.h"
#include "qt/ViewCells.h"
#include "tools/ViewUnits.h"
#include "view/PicContainer.h"

namespace tessaro {
namespace {

using test::TestWindow;

TEST(ImageWindow, TheImageMenuHoldsTheEightItemsAndFollowsThePicture) {
    TestWindow w;
    auto* menu = w->findChild<QMenu*>("mnimage");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "Immagine");
    // Both arrays follow the order of mnflip0 to mnflip7. The empty captions at 4 and 6 stand for
    // separators, whose shortcuts must be empty too.
    const char* captions[] = {
        "Flip orizzontale", "Flip verticale", "Ruota destra", "Ruota sinistra", "", "Inverti", "",
        "Cancella"};
    const char* keys[] = {"Ctrl+O", "Ctrl+V", "Ctrl+R", "Ctrl+L", "", "Ctrl+I", "", "Del"};
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(actions[i]->objectName(), QString("mnflip%1").arg(i));
        EXPECT_EQ(actions[i]->text(), captions[i]);
        EXPECT_EQ(actions[i]->isSeparator(), *captions[i] == '\0');
        EXPECT_EQ(actions[i]->shortcut().toString(), keys[i]);
    }
    // The menu is never opened here, so the signal is sent by hand before the enabled states are
    // read. The loops cover the separators as well: all eight are off for a new icon and on once a
    // cell is drawn.
    emit menu->aboutToShow();
    for (QAction* action : actions)
        EXPECT_FALSE(action->isEnabled());

    test::ClickCell(w->view(), 0, 0);
    emit menu->aboutToShow();
    for (QAction* action : actions)
        EXPECT_TRUE(action->isEnabled());
    // Item 2 is "Ruota destra": the black cell (0, 0) moves to (31, 0), and (0, 0) takes the
    // undrawn pixel that was at (0, 31).
    actions[2]->trigger();
    EXPECT_EQ(w->editor().document.picReal.pixel(31, 0), kBlack) << "turned clockwise";
    EXPECT_EQ(w->editor().document.picReal.pixel(0, 0), w->editor().settings.TransparentColor);
}

// Row 7 shows the wrap: its black cell in column 0 goes left to column 31, and the right shift
// brings it back to 0. A shift that dropped the outgoing column would fail the first check.
TEST(ImageWindow, TheArrowButtonsShiftWithWrapAround) {
    TestWindow w;
    auto* left = w->findChild<QToolButton*>("CmdSx");
    ASSERT_NE(left, nullptr);
    left->click();
    EXPECT_FALSE(w->editor().document.Modified) << "a new icon: nothing happens";
    test::ClickCell(w->view(), 0, 7);
    left->click();
    EXPECT_EQ(w->editor().document.picReal.pixel(31, 7), kBlack);
    EXPECT_TRUE(w->findChild<QToolButton*>("cmdUndo")->isEnabled());
    w->findChild<QToolButton*>("cmdDx")->click();
    EXPECT_EQ(w->editor().document.picReal.pixel(0, 7), kBlack);
}

// A right-button click on the centre of cell (x, y): the right colour, white at start.
void RightClickCell(PicContainer* view, int x, int y) {
    const double unit = view->pixelsPerUnit();
    const QPointF at(CellCentre(x) * unit, CellCentre(y) * unit);
    test::SendMouse(view, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    // In Qt the held buttons of a release event leave out the one just let go, hence NoButton.
    test::SendMouse(view, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
}

// Draws with the pencil a picture that no flip or quarter turn maps onto itself: black cells
// with the left button, white ones with the right. Returns the picture on the transparent
// colour.
Image32 DrawLopsided(TestWindow& w) {
    // The black cells at the corner are symmetric about the diagonal; (5, 9) and the two white
    // cells break that. `drawn` is filled beside the clicks rather than read back from the editor,
    // so it also checks the drawing itself.
    const Colour T = w->editor().settings.TransparentColor;
    Image32 drawn(T);
    const struct {
        int x, y;
        bool right;
    } cells[] = {{0, 0, false}, {1, 0, false}, {2, 0, false}, {0, 1, false},
                 {0, 2, false}, {5, 9, false}, {31, 3, true}, {7, 30, true}};
    for (const auto& cell : cells) {
        if (cell.right)
            RightClickCell(w->view(), cell.x, cell.y);
        else
            test::ClickCell(w->view(), cell.x, cell.y);
        drawn.setPixel(cell.x, cell.y, cell.right ? kWhite : kBlack);
    }
    return drawn;
}

// `source` with pixel (x, y) taken from source(from(x, y)).
Image32 Mapped(const Image32& source, std::function<std::pair<int, int>(int, int)> from) {
    // `from` goes from result to source, the inverse of the move being described, and must stay
    // within 0 to 31. Going over the result's cells sets each exactly once, leaving no gaps.
    Image32 result;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const auto [fx, fy] = from(x, y);
            result.setPixel(x, y, source.pixel(fx, fy));
        }
    return result;
}

// Checks that the document and the view's held content both show `expected`.
void Shows(TestWindow& w, const Image32& expected, const char* when) {
    // Document and view are compared separately, so a command that changes the picture but leaves
    // the view stale still fails.
    SCOPED_TRACE(when);
    EXPECT_TRUE(test::SameImage(w->editor().document.picReal.image(), expected)) << "document";
    EXPECT_TRUE(test::SameImage(test::ViewCells(w->view()), expected)) << "view";
}

TEST(ImageWindow, EachCommandKeyChangesThePictureAndUndoRedoStepAcrossIt) {
    const auto complement = [](Colour c) {
        const auto rgb = SplitRgb(c);
        return Rgb(255 - rgb[0], 255 - rgb[1], 255 - rgb[2]);
    };
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<Image32(const Image32&, Colour)> expected;  // from the picture before
    } commands[] = {
        {"Flip orizzontale", Qt::Key_O, Qt::ControlModifier,
         [](const Image32& p, Colour) {
             return Mapped(p, [](int x, int y) { return std::pair{31 - x, y}; });
         }},
        {"Flip verticale", Qt::Key_V, Qt::ControlModifier,
         [](const Image32& p, Colour) {
             return Mapped(p, [](int x, int y) { return std::pair{x, 31 - y}; });
         }},
        {"Ruota destra", Qt::Key_R, Qt::ControlModifier,  // the top row becomes the right column
         [](const Image32& p, Colour) {
             // For example, result (31, 2) reads source (2, 0): the third cell of the top row ends
             // up third from the top in the right column.
             return Mapped(p, [](int x, int y) { return std::pair{y, 31 - x}; });
         }},
        {"Ruota sinistra", Qt::Key_L, Qt::ControlModifier,  // the top row becomes the left column
         [](const Image32& p, Colour) {
             // Here result (0, 29) reads source (2, 0), so the top row runs up the left column.
             return Mapped(p, [](int x, int y) { return std::pair{31 - y, x}; });
         }},
        {"Inverti", Qt::Key_I, Qt::ControlModifier,
         [&](const Image32& p, Colour T) {
             // Starting from a copy keeps the pixels of the transparent colour as they are; black
             // turns to white and white to black.
             Image32 result = p;
             for (int y = 0; y < kIconSize; ++y)
                 for (int x = 0; x < kIconSize; ++x)
                     if (p.pixel(x, y) != T) result.setPixel(x, y, complement(p.pixel(x, y)));
             return result;
         }},
        {"Cancella", Qt::Key_Delete, Qt::NoModifier,
         [](const Image32&, Colour T) { return Image32(T); }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        TestWindow w;
        // Qt matches a window's shortcuts only while that window is active, so this must come
        // before the key press.
        ASSERT_TRUE(w.activate());
        const Image32 before = DrawLopsided(w);
        Shows(w, before, "drawn");
        const Image32 after = command.expected(before, w->editor().settings.TransparentColor);
        // Were the two pictures equal, a key that did nothing would pass the checks below.
        ASSERT_FALSE(test::SameImage(after, before)) << "the picture must show the change";
        // Cleared after the drawing, so that the later check on Modified can only be met by the
        // command.
        w->editor().document.Modified = false;  // as after a save

        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : w.window.get(), command.key, command.modifiers);
        Shows(w, after, "after the key");
        EXPECT_TRUE(w->editor().document.Modified);
        EXPECT_EQ(w->editor().document.picReal.hasPicture(), command.key != Qt::Key_Delete)
            << "Cancella leaves a new icon's state";
        auto* undo = w->findChild<QToolButton*>("cmdUndo");
        auto* redo = w->findChild<QToolButton*>("CmdRedo");
        ASSERT_NE(undo, nullptr);
        ASSERT_NE(redo, nullptr);
        EXPECT_TRUE(undo->isEnabled());
        EXPECT_FALSE(redo->isEnabled());

        // One click must bring back the whole drawing, so the command has to count as a single
        // undo step.
        QTest::mouseClick(undo, Qt::LeftButton);
        Shows(w, before, "after undo");
        EXPECT_TRUE(redo->isEnabled());
        EXPECT_TRUE(w->editor().document.Modified) << "undo leaves the flag alone";

        QTest::mouseClick(redo, Qt::LeftButton);
        Shows(w, after, "after redo");
        EXPECT_FALSE(redo->isEnabled());
        EXPECT_TRUE(undo->isEnabled());
    }
}

}  // namespace
}  // namespace tessaro
