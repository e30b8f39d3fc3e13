/*
 * Tests the question asked before modified work is dropped, and the command that starts a new icon
 * behind that question. Each test builds a fresh Work, queues the answers that the message box and
 * the save dialog will give, calls ConfirmDiscard, MayClose or NewIcon, and then checks the
 * result, the document and the recorded boxes. The answers have to be queued before the call,
 * because the call itself uses them up.
 */
#include <gtest/gtest.h>

#include "core/Doubles.h"
#include "core/ImageCompare.h"
#include "core/TempFolder.h"
#include "editor/Lifecycle.h"
#include "editor/NewIcon.h"
#include "files/Guard.h"
#include "history/History.h"

namespace tessaro {
namespace {

using Answer = Services::Answer;

// A document with work in it: one black pixel, modified, in a history of two entries.
struct Work : test::EditorFixture {
    test::TempFolder folder;

    // StartHistory runs before the pixel is set and AddUndo after it, so the two entries differ by
    // that one pixel and a single Undo leads back to the blank image.
    Work() {
        StartHistory(editor.edit());
        editor.document.picReal.image().setPixel(3, 4, kBlack);
        AddUndo(editor.edit());
        editor.document.Modified = true;
        editor.document.FileName = folder.file("named.ico");
    }
};

TEST(Guard, AsksOnlyForModifiedWorkThatShowsSomething) {
    Work w;
    w.editor.document.Modified = false;
    EXPECT_TRUE(ConfirmDiscard(w.editor.save()));
    w.editor.document.Modified = true;
    // Modified stays true here, so only the content of the picture can keep the question away.
    w.editor.document.picReal.setCommitted(Picture{Image32(w.settings.TransparentColor), {}});
    EXPECT_TRUE(ConfirmDiscard(w.editor.save())) << "an all-transparent icon is never worth saving";
    EXPECT_TRUE(w.services.calls.empty());
}

TEST(Guard, TheAnswerDecidesWhetherTheCallerGoesOn) {
    struct Case {
        Answer answer;
        const char* dialogPath;  // the Save As answer after Yes; nullptr: no dialog
        bool goesOn;
        bool modifiedAfter;
    } cases[] = {
        {Answer::Yes, "saved.ico", true, false},
        {Answer::Yes, "", false, true},               // the save dialog cancelled: the work stays
        {Answer::Yes, "missing/x.ico", false, true},  // the save failed
        {Answer::No, nullptr, true, false},
        {Answer::Cancel, nullptr, false, true},
    };
    for (const Case& c : cases) {
        Work w;
        SCOPED_TRACE(std::string(c.dialogPath ? c.dialogPath : "-"));
        w.services.answers.push_back(c.answer);
        // A null path queues nothing. An empty one is passed on as an empty file name, not joined
        // to the folder, because that is how a cancelled dialog answers. The subfolder in
        // missing/x.ico is created nowhere in this test, so writing there fails.
        if (c.dialogPath)
            w.services.dialogAnswers.push_back(
                {*c.dialogPath ? w.folder.file(c.dialogPath) : "", 1});
        EXPECT_EQ(ConfirmDiscard(w.editor.save()), c.goesOn);
        EXPECT_EQ(w.editor.document.Modified, c.modifiedAfter);
        // An answer left in the queue would mean that Yes never reached the save dialog.
        EXPECT_TRUE(w.services.dialogAnswers.empty());
        const auto boxes = w.services.boxes();
        // A failed save may add a box of its own, so only the first one is checked. The ASSERT
        // also keeps boxes[0] valid.
        ASSERT_GE(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Vuoi salvare questa icona?");
        EXPECT_EQ(boxes[0].title, "ATTENZIONE: NON HAI SALVATO IL TUO LAVORO");
        EXPECT_EQ(boxes[0].buttons, Services::Buttons::YesNoCancel);
        EXPECT_EQ(boxes[0].icon, Services::Icon::Warning);
    }
}

TEST(Guard, YesAlwaysAsksForANameWithTheIconPairPreselected) {
    Work w;
    w.services.answers.push_back(Answer::Yes);
    w.services.dialogAnswers.push_back({w.folder.file("new.ico"), 1});
    EXPECT_TRUE(ConfirmDiscard(w.editor.save()));
    // The document already had the name named.ico, so the new name shows that the dialog was used
    // instead of a silent save to the known file.
    EXPECT_EQ(w.editor.document.FileName, w.folder.file("new.ico"));
    EXPECT_TRUE(test::Exist(w.folder.file("new.ico")));
}

TEST(Guard, ACloseAsksForTheUsersAndProgramsReasonsOnly) {
    Work w;
    // Two answers for four calls: the session end and the task manager must get through without a
    // box, which the count of two confirms.
    w.services.answers = {Answer::Cancel, Answer::Cancel};
    EXPECT_FALSE(MayClose(w.editor.save(), CloseReason::User));
    EXPECT_FALSE(MayClose(w.editor.save(), CloseReason::Program));
    EXPECT_TRUE(MayClose(w.editor.save(), CloseReason::SessionEnd));
    EXPECT_TRUE(MayClose(w.editor.save(), CloseReason::TaskManager));
    EXPECT_EQ(w.services.boxes().size(), 2u);
    EXPECT_TRUE(w.editor.document.Modified) << "the question comes again next time";
}

TEST(NewIconCommand, LeavesABlankUnnamedIconWithAFreshHistory) {
    Work w;
    w.face.panels[4] = "named.ico";
    w.services.answers.push_back(Answer::No);
    // Moves an entry to the redo list first; otherwise the check for an empty RedoList after
    // NewIcon would prove nothing.
    Undo(w.editor.edit());
    ASSERT_TRUE(w.editor.history.CmdRedoEnabled);
    NewIcon(w.editor.file());
    EXPECT_FALSE(w.editor.document.Modified);
    EXPECT_EQ(w.editor.document.FileName, "");
    EXPECT_FALSE(w.editor.document.picReal.hasPicture());
    EXPECT_TRUE(
        test::SameImage(w.editor.document.picReal.image(), Image32(w.settings.TransparentColor)));
    EXPECT_EQ(w.editor.history.UndoList.size(), 1u);
    EXPECT_TRUE(w.editor.history.RedoList.empty());
    EXPECT_FALSE(w.face.undoEnabled);
    EXPECT_FALSE(w.face.redoEnabled);
    EXPECT_EQ(w.face.panels[3], "Nuova icona");
    EXPECT_EQ(w.face.panels[4], "named.ico") << "panel 4 keeps its text";
    EXPECT_TRUE(test::SameImage(w.face.lastRepaint, Image32(w.settings.TransparentColor)));
}

TEST(NewIconCommand, CancelInTheGuardChangesNothing) {
    Work w;
    // This has to be a copy. A reference to the live image would equal itself whatever NewIcon
    // did.
    const Image32 before = w.editor.document.picReal.image();
    w.services.answers.push_back(Answer::Cancel);
    NewIcon(w.editor.file());
    EXPECT_TRUE(w.editor.document.Modified);
    EXPECT_EQ(w.editor.history.UndoList.size(), 2u);
    EXPECT_TRUE(test::SameImage(w.editor.document.picReal.image(), before));
    EXPECT_EQ(w.editor.document.FileName, w.folder.file("named.ico"));
}

}  // namespace
}  // namespace tessaro
