/*
 * Tests undo and redo through the same pointer input that a user's drawing takes. The fixture
 * starts the history on a blank icon, change() clicks one pixel, and the tests then call Undo and
 * Redo and compare the image, the list lengths and the button states. The undo list includes the
 * current state, so its length is one more than the number of steps that can be undone.
 */
#include <gtest/gtest.h>

#include "core/Doubles.h"
#include "core/ImageCompare.h"
#include "history/History.h"
#include "tools/Input.h"
#include "tools/StrokeFrame.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

using test::EditorFixture;
using test::SameImage;

// An editor right after startup's new history, with a pencil click helper.
struct Histories : EditorFixture {
    Histories() { StartHistory(editor.edit()); }

    // One pencil click on pixel (n mod 32, n / 32): change number n.
    void change(int n) {
        // Change 40, for example, lands on column 8 of row 1. The numbers must stay below 1024 to
        // hit the 32 x 32 icon, and different numbers paint different pixels.
        const float x = CellCentre(n % 32);
        const float y = CellCentre(n / 32);
        ViewPress(editor.tools(), kLeftButton, 0, x, y);
        ViewRelease(editor.stroke(), kLeftButton, 0, x, y);
    }
    int painted() const {
        // Subtracts the still transparent pixels from the 32 x 32 total, so a pixel painted twice
        // counts once.
        return 1024 - test::CountColour(editor.document.picReal.image(), settings.TransparentColor);
    }
    void expectButtons(bool undo, bool redo) const {
        EXPECT_EQ(editor.history.cmdUndoEnabled, undo);
        EXPECT_EQ(face.undoEnabled, undo);
        EXPECT_EQ(editor.history.CmdRedoEnabled, redo);
        EXPECT_EQ(face.redoEnabled, redo);
    }
};

TEST(History, UndoAndRedoWalkTheSnapshotsAndSetTheButtons) {
    Histories h;
    EXPECT_EQ(h.editor.history.UndoList.size(), 1u);
    h.expectButtons(false, false);

    h.change(0);
    h.expectButtons(true, false);
    const Image32 drawn = h.editor.document.picReal.image();

    // Read after the click, so that the comparison below counts only the repaint made by Undo.
    const int repaints = h.face.repaints;
    Undo(h.editor.edit());
    EXPECT_TRUE(SameImage(h.editor.document.picReal.image(), Image32(h.settings.TransparentColor)));
    EXPECT_TRUE(SameImage(h.editor.document.PicW, h.editor.document.picReal.image()));
    EXPECT_EQ(h.face.repaints, repaints + 1);
    h.expectButtons(false, true);
    EXPECT_TRUE(h.editor.document.Modified) << "undo leaves the modified flag alone";

    Redo(h.editor.edit());
    EXPECT_TRUE(SameImage(h.editor.document.picReal.image(), drawn));
    h.expectButtons(true, false);

    // Puts an entry on the redo list again, so that change(5) has something to discard.
    Undo(h.editor.edit());
    h.change(5);
    EXPECT_TRUE(h.editor.history.RedoList.empty()) << "a new change discards the redo entries";
    h.expectButtons(true, false);
}

TEST(History, TheLimitCountsUndoStepsAndIsReadAtEveryChange) {
    Histories h;
    // The start plus 25 changes makes 26 snapshots, of which the newest 21 stay. The oldest one
    // left is the state after five changes, hence the five painted pixels after 20 undos.
    for (int n = 0; n < 25; ++n)
        h.change(n);
    EXPECT_EQ(h.editor.history.UndoList.size(), 21u);
    int undos = 0;
    while (h.editor.history.cmdUndoEnabled) {
        Undo(h.editor.edit());
        ++undos;
    }
    EXPECT_EQ(undos, 20);
    EXPECT_EQ(h.painted(), 5) << "the five oldest changes are beyond the limit";

    // Lowering the limit keeps the length; raising it lets the list grow again.
    for (int n = 0; n < 20; ++n)
        Redo(h.editor.edit());
    h.settings.UndoLevels = 5;
    for (int n = 25; n < 30; ++n)
        h.change(n);
    EXPECT_EQ(h.editor.history.UndoList.size(), 21u);
    h.settings.UndoLevels = 30;
    // The first ten of these fifteen changes grow the list from 21 to 31, which is 30 steps plus
    // the current state; the last five each push out the oldest entry.
    for (int n = 30; n < 45; ++n)
        h.change(n);
    EXPECT_EQ(h.editor.history.UndoList.size(), 31u);
}

TEST(History, ALimitOfZeroOrLessKeepsOneEntryAndUndoChangesNothing) {
    for (std::int16_t limit : {0, -3}) {
        Histories h;
        h.settings.UndoLevels = limit;
        StartHistory(h.editor.edit());  // as a start with that limit read from the INI file does
        EXPECT_EQ(h.editor.history.UndoList.size(), 1u);
        h.change(0);
        h.change(1);
        EXPECT_EQ(h.editor.history.UndoList.size(), 1u);
        // The flag is on after a change although only the current state is stored, so Undo does
        // get called with a single entry and must leave both the image and the lists as they are.
        EXPECT_TRUE(h.editor.history.cmdUndoEnabled);
        const Image32 before = h.editor.document.picReal.image();
        Undo(h.editor.edit());
        EXPECT_TRUE(SameImage(h.editor.document.picReal.image(), before));
        EXPECT_EQ(h.editor.history.UndoList.size(), 1u);
        EXPECT_TRUE(h.editor.history.RedoList.empty());
        Redo(h.editor.edit());
        EXPECT_TRUE(SameImage(h.editor.document.picReal.image(), before));
    }
}

TEST(History, SnapshotsStayIndependentOfLaterDrawingAndKeepTheirMask) {
    Histories h;
    Picture masked{Image32(kWhite), {}};
    // Mask index 0 is pixel (0, 0), which reads as the background colour even though the image
    // beneath it is white.
    masked.mask.set(0);
    h.editor.document.picReal.setCommitted(masked);
    AddUndo(h.editor.edit());  // a loaded picture with its own transparency
    h.change(40);
    Undo(h.editor.edit());
    EXPECT_EQ(h.editor.document.picReal.pixel(0, 0), h.editor.document.picReal.background());
    EXPECT_EQ(h.editor.document.picReal.pixel(8, 1), kWhite);
    // Draws on the live image without recording it. Had Undo handed out the stored snapshot
    // instead of a copy, this black pixel would come back after the Redo and Undo below.
    h.editor.document.picReal.image().setPixel(8, 1, kBlack);
    Redo(h.editor.edit());
    Undo(h.editor.edit());
    EXPECT_EQ(h.editor.document.picReal.pixel(8, 1), kWhite);
}

}  // namespace
}  // namespace tessaro
