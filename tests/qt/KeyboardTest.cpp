/*
 * Drives whole windows with simulated keys and mouse, and reads the results back from the picture,
 * the enabled state and focus of the widgets, and their rendered pixels. The history tests hold
 * the keys against the buttons, and against a stroke still in progress. The focus tests follow Tab
 * and the arrows from widget to widget and compare grabs taken with and without the focus. The
 * last test asks Qt's accessibility interface for names and descriptions. The tests share no
 * window: each builds its own, and those that send keys activate it first.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qt/Find.h"
#include "qt/MouseEvents.h"
#include "qt/TestWindow.h"
#include "shell/Form1.h"
#include "tools/ToolTable.h"
#include "view/PicContainer.h"

// The window from the keyboard: the history keys, the flat buttons' focus and keys, and what
// assistive tools read.
namespace tessaro {
namespace {

using test::Find;

// What two windows must agree on after the same steps: the picture, and whether undo and redo are
// on offer. The image is held by value, so a later step in the window does not alter a state
// already taken.
struct HistoryState {
    Image32 image;
    bool undo, redo;
    bool operator==(const HistoryState& other) const {
        return image == other.image && undo == other.undo && redo == other.redo;
    }
};

HistoryState StateOf(Form1& window) {
    return {window.editor().document.picReal.image(), Find(window, "cmdUndo")->isEnabled(),
            Find(window, "CmdRedo")->isEnabled()};
}

// Two windows take the same steps, one by keys and one by its buttons. QToolButton's click() does
// nothing on a disabled button, so past either end of the history the second window stands still,
// and the keys must leave the first one just as it is.
TEST(Keyboard, TheHistoryKeysDoWhatTheButtonsDoAndOnlyWhenTheyAreEnabled) {
    enum Step { Draw, Back, Forward, ForwardShifted };
    // Each sequence runs twice: once with the keys, once with clicks on the buttons.
    const std::vector<std::vector<Step>> sequences = {
        {Back, Forward},                                      // nothing to undo or redo
        {Draw, Back, Back, Forward, Forward},                 // one change, past both ends
        {Draw, Draw, Back, Back, ForwardShifted, Forward},    // Ctrl+Shift+Z redoes too
        {Draw, Draw, Draw, Back, Back, Draw, Forward, Back},  // a change ends the redos
    };
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        // Fresh windows for each sequence, so no history carries over. Only the one that receives
        // keys has to be active; the other is driven by mouse events and click().
        test::TestWindow keys, buttons;
        ASSERT_TRUE(keys.activate());
        // The column of the next stroke, never taken back by an undo, so each Draw marks a new
        // cell. In the last sequence the strokes fall on (0,3), (1,3) and (2,3), two are undone,
        // and the next goes to (3,3): a redo wrongly kept would bring back (1,3) and show as a
        // difference.
        int drawn = 0;
        for (const Step step : sequences[s]) {
            switch (step) {
                case Draw:
                    test::ClickCell(keys->view(), drawn, 3);
                    test::ClickCell(buttons->view(), drawn, 3);
                    ++drawn;
                    break;
                case Back:
                    QTest::keyClick(keys.window.get(), Qt::Key_Z, Qt::ControlModifier);
                    Find<QToolButton>(*buttons, "cmdUndo")->click();
                    break;
                case Forward:
                    QTest::keyClick(keys.window.get(), Qt::Key_Y, Qt::ControlModifier);
                    Find<QToolButton>(*buttons, "CmdRedo")->click();
                    break;
                case ForwardShifted:
                    QTest::keyClick(keys.window.get(), Qt::Key_Z,
                                    Qt::ControlModifier | Qt::ShiftModifier);
                    Find<QToolButton>(*buttons, "CmdRedo")->click();
                    break;
            }
            // Compared after every step, not just at the end, since two histories can part and
            // meet again. In the messages the step is the enum's value, such as 1 for Back, not
            // its position in the sequence.
            const HistoryState byKeys = StateOf(*keys), byButtons = StateOf(*buttons);
            EXPECT_EQ(byKeys.image, byButtons.image) << "sequence " << s << ", step " << step;
            EXPECT_EQ(byKeys.undo, byButtons.undo) << "sequence " << s << ", step " << step;
            EXPECT_EQ(byKeys.redo, byButtons.redo) << "sequence " << s << ", step " << step;
        }
    }
}

TEST(Keyboard, TheHistoryKeysWaitWhileAStrokeHoldsTheMouse) {
    test::TestWindow w;
    ASSERT_TRUE(w.activate());
    // A finished stroke gives the history something to undo; without it the key pressed during the
    // next stroke would have no effect in any case, and the test would prove nothing.
    test::ClickCell(w->view(), 1, 1);
    test::Pointer pointer;
    pointer.press(w->view(), test::CellCentre(w->view(), 5, 5), Qt::LeftButton);
    // Taken after the press, so it includes whatever the press itself has drawn.
    const Image32 during = w->editor().document.picReal.image();
    QTest::keyClick(w.window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->editor().document.picReal.image(), during);
    pointer.release(w->view(), test::CellCentre(w->view(), 5, 5), Qt::LeftButton);
    QTest::keyClick(w.window.get(), Qt::Key_Z, Qt::ControlModifier);
    // Once the button is up the same key works again and takes back one step only: the held stroke
    // at (5,5) goes, the earlier one at (1,1) stays.
    EXPECT_EQ(w->editor().document.picReal.pixel(5, 5), w->editor().settings.TransparentColor);
    EXPECT_EQ(w->editor().document.picReal.pixel(1, 1), kBlack);
}

// One pixel format for all grabs, so that images compare by their colours.
QImage Grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(Keyboard, AFocusedFlatButtonShowsAFrameAndTakesSpaceAndEnterAsAClick) {
    const struct {
        const char* name;
        int key;
        std::function<bool(Form1&)> done;  // whether the button's command ran
    } cases[] = {
        {"OptTool2", Qt::Key_Space, [](Form1& w) { return w.editor().paint.CurrentTool == 2; }},
        {"OptTool4", Qt::Key_Return, [](Form1& w) { return w.editor().paint.CurrentTool == 4; }},
        {"cmdUndo", Qt::Key_Space,
         [](Form1& w) { return w.editor().document.picReal.pixel(0, 0) != kBlack; }},
        {"cmdUndo", Qt::Key_Enter,
         [](Form1& w) { return w.editor().document.picReal.pixel(0, 0) != kBlack; }},
        {"CmdSx", Qt::Key_Space,
         [](Form1& w) { return w.editor().document.picReal.pixel(31, 0) == kBlack; }},
        {"CmdBasso", Qt::Key_Return,
         [](Form1& w) { return w.editor().document.picReal.pixel(0, 1) == kBlack; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.key == Qt::Key_Space ? " Space" : " Enter"));
        test::TestWindow w;
        ASSERT_TRUE(w.activate());
        // The black cell at (0,0) serves several cases: it enables undo, and it shows the moves.
        // CmdSx takes it round the left edge to (31,0), CmdBasso takes it down to (0,1).
        test::ClickCell(w->view(), 0, 0);
        auto* button = Find<QToolButton>(*w, c.name);
        ASSERT_NE(button, nullptr);
        const QImage plain = Grab(button);
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
        const QImage focused = Grab(button);
        // The frame lies inside the one-pixel edge, and only there.
        int framePixels = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                if (plain.pixel(x, y) == focused.pixel(x, y)) continue;
                // A rectangle two pixels in from each side: on a button 24 wide, columns 2 and 21.
                // Only pixels that changed are looked at, so a dotted frame passes too.
                const bool onFrame =
                    ((x == 2 || x == plain.width() - 3) && y >= 2 && y <= plain.height() - 3) ||
                    ((y == 2 || y == plain.height() - 3) && x >= 2 && x <= plain.width() - 3);
                EXPECT_TRUE(onFrame) << x << "," << y;
                ++framePixels;
            }
        EXPECT_GT(framePixels, 20) << "the focus shows";

        // The command must not have run yet, or the check after the key would pass without it.
        ASSERT_FALSE(c.done(*w));
        // A press without its release, so that the pressed look can be seen before the click
        // completes.
        QTest::keyPress(button, static_cast<Qt::Key>(c.key));
        EXPECT_TRUE(button->isDown()) << "the press shows";
        EXPECT_NE(Grab(button), focused) << "the press shows";
        // Space clicks when it is released. Return and Enter get no release here: the button has
        // to run its command and come up again by itself, which the waits below allow time for.
        if (c.key == Qt::Key_Space) QTest::keyRelease(button, Qt::Key_Space);
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.done(*w); }, 2000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !button->isDown(); }, 2000));
    }
}

// Tab goes round the window's stops: the view, the tool group (one stop, at the selected tool)
// and the enabled buttons. Each shows that it has the focus.
TEST(Keyboard, TabReachesTheSelectedToolAndEveryStopShowsItsFocus) {
    test::TestWindow w;
    ASSERT_TRUE(w.activate());
    test::ClickCell(w->view(), 0, 0);  // a stroke: the undo button is a stop too
    Find<QToolButton>(*w, "OptTool3")->click();
    ASSERT_EQ(w->editor().paint.CurrentTool, 3);
    ASSERT_TRUE(w->view()->hasFocus()) << "the tool's click gives the view the focus";

    // Each stop grabbed while it has the focus, then again once Tab has moved on.
    std::vector<std::string> stops;
    QWidget* previous = nullptr;
    QImage previousFocused;
    // Seven stops make the round, and each is checked only when the next Tab has taken the focus
    // away, so at least eight Tabs are needed; the ninth goes one further.
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        QWidget* stop = QApplication::focusWidget();
        ASSERT_NE(stop, nullptr);
        if (previous) {
            EXPECT_NE(previous->grab().toImage(), previousFocused)
                << previous->objectName().toStdString() << " shows no focus";
        }
        stops.push_back(stop->objectName().toStdString());
        previous = stop;
        previousFocused = stop->grab().toImage();
    }
    const std::vector<std::string> round = {"CmdAlto", "CmdSx",        "cmdDx",   "CmdBasso",
                                            "cmdUndo", "picContainer", "OptTool3"};
    ASSERT_GE(stops.size(), round.size());
    // Sorted because the order of the stops is not tested, only that the first seven are these,
    // each once: a stop met twice would push another out. CmdRedo is absent, as nothing has been
    // undone and it is disabled.
    std::vector<std::string> sorted(stops.begin(), stops.begin() + round.size());
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> expected = round;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected) << "one stop each, the tool group at the selected tool";
}

// Within the tool group the arrows move the focus to the previous or next tool, round after the
// last, and select nothing; Space or Enter selects, and the focus then goes to the view.
TEST(Keyboard, TheArrowsMoveWithinTheToolGroupAndSpaceSelects) {
    // The walk starts two tools before the last. With six tools it goes from 3 to 4 and 5, round
    // to 0, back to 5, and selects 5.
    ASSERT_GE(kToolCount, 3);
    const auto tool = [](int i) { return QString("OptTool%1").arg(i); };
    const int last = kToolCount - 1;
    test::TestWindow w;
    ASSERT_TRUE(w.activate());
    auto* start = Find<QToolButton>(*w, tool(last - 2));
    start->click();
    // The click selected the tool but gave the focus to the view, so it is put back on the button
    // before the arrows are tried.
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start, Qt::Key_Right);
    EXPECT_TRUE(Find<QToolButton>(*w, tool(last - 1))->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(Find<QToolButton>(*w, tool(last))->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(Find<QToolButton>(*w, tool(0))->hasFocus()) << "round";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_TRUE(Find<QToolButton>(*w, tool(last))->hasFocus());
    EXPECT_EQ(w->editor().paint.CurrentTool, last - 2) << "the arrows select nothing";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->editor().paint.CurrentTool == last; }, 2000));
    EXPECT_TRUE(w->view()->hasFocus());
}

TEST(Accessibility, EveryControlWithoutTextHasAnItalianNameAndDescription) {
    const struct {
        const char* object;
        const char* name;
    } controls[] = {
        {"OptTool0", "Matita"},
        {"OptTool1", "Linea"},
        {"OptTool2", "Quadrato"},
        {"OptTool3", "Cerchio"},
        {"OptTool4", "Secchio"},
        {"OptTool5", "Gomma"},
        {"PicMouse0", "Colore del tasto sinistro"},
        {"PicMouse1", "Colore del tasto destro"},
        {"picMask", "Colore trasparente"},
        {"pic16Color", "Tavolozza dei colori"},
        {"CmdSx", "Sposta a sinistra"},
        {"cmdDx", "Sposta a destra"},
        {"CmdAlto", "Sposta in alto"},
        {"CmdBasso", "Sposta in basso"},
        {"cmdUndo", "Annulla"},
        {"CmdRedo", "Ripristina"},
        {"picContainer", "Area di disegno"},
        {"picReal", "Anteprima a grandezza reale"},
    };
    test::TestWindow w;
    for (const auto& c : controls) {
        QWidget* widget = Find(*w, c.object);
        ASSERT_NE(widget, nullptr);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(access, nullptr) << c.object;
        EXPECT_EQ(access->text(QAccessible::Name).toStdString(), c.name) << c.object;
        EXPECT_FALSE(access->text(QAccessible::Description).isEmpty()) << c.object;
    }
    // Goes by the tool table rather than the list above, so a tool added to the table is checked
    // as well: its accessible name must equal its tooltip.
    for (int i = 0; i < kToolCount; ++i) {
        QWidget* button = Find(*w, QString("OptTool%1").arg(i));
        ASSERT_NE(button, nullptr) << i;
        const std::string_view tip = kToolTable[static_cast<std::size_t>(i)].tooltip;
        EXPECT_EQ(button->accessibleName().toStdString(), tip) << i;
        EXPECT_FALSE(button->accessibleDescription().isEmpty()) << i;
    }
    // The history buttons' tooltips differ from their accessible names, Annulla and Ripristina, so
    // neither text can be derived from the other.
    EXPECT_EQ(Find(*w, "cmdUndo")->toolTip(), "Undo");
    EXPECT_EQ(Find(*w, "CmdRedo")->toolTip(), "Redo");
    EXPECT_EQ(Find(*w, "OptTool3")->toolTip(), "Cerchio");
}

}  // namespace
}  // namespace tessaro
