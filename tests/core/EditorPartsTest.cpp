/*
 * Drives an Editor through recording doubles and checks what it tells its window, and in which
 * order. The commit tests expect an edit to reach the history first, then the view, then the
 * Modified flag, and the face to hear of a changed committed picture once the document holds it.
 * The colour tests expect three things to agree: what a button paints with, what its well holds
 * and what the window shows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Doubles.h"
#include "core/ImageCompare.h"
#include "editor/Editor.h"
#include "editor/Lifecycle.h"
#include "editor/NewIcon.h"
#include "history/History.h"
#include "history/ImageOperations.h"
#include "tools/Input.h"
#include "tools/Palette.h"
#include "tools/StrokeFrame.h"
#include "tools/ToolSelection.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

// A face that writes down, in order, each record (the history buttons shown) and each repaint,
// with what the document held as the view was painted.
struct OrderFace : test::RecordingFace {
    // Must point at the editor before the first repaint arrives, because pictureChanged reads
    // through it without a check.
    const Editor* editor = nullptr;
    std::vector<std::string> events;

    void showHistoryButtons(bool undo, bool redo) override {
        // The base class still stores the flags, so the ordinary recording goes on beside the
        // event list.
        RecordingFace::showHistoryButtons(undo, redo);
        events.push_back("record");
    }
    void pictureChanged() override {
        RecordingFace::pictureChanged();
        const Image32& image = editor->viewState.shown.image;
        const auto& undo = editor->history.UndoList;
        std::string event = "repaint";
        // The tags describe the state at the moment of the repaint. "recorded" needs the newest
        // undo entry to hold the same pixels as the shown image, and "modified" means the flag was
        // already up, so a plain "repaint recorded" shows that the flag came later.
        if (!undo.empty() && undo.back().image.pixels() == image.pixels()) event += " recorded";
        if (editor->document.Modified) event += " modified";
        events.push_back(event);
    }
};

// A laid-out editor with a committed picture of a few pixels, its history started.
struct Edits {
    Settings settings;
    OrderFace face;
    test::ScriptedServices services;
    Editor editor{settings, face, services};

    // The face gets its pointers before anything can notify it. The two coloured pixels sit at
    // places that no flip, quarter turn or one-step shift maps onto themselves, so each listed
    // command leaves a visible difference.
    Edits() {
        face.editor = &editor;
        face.shown = &editor.viewState.shown;
        editor.viewState.ViewReady = true;
        Image32 image(settings.TransparentColor);
        image.setPixel(1, 2, Rgb(255, 0, 0));
        image.setPixel(30, 4, Rgb(0, 0, 255));
        editor.document.picReal.setCommitted(Picture{image, {}});
        // Makes the starting picture the first undo entry. One edit afterwards therefore leaves
        // two entries, which the tests count.
        StartHistory(editor.edit());
        // Drops whatever the setup itself reported, so that a test sees the events of its own edit
        // alone.
        face.events.clear();
    }
};

TEST(CommitStep, EveryEditIsRecordedBeforeTheViewShowsItThenMarksTheDocument) {
    const struct {
        const char* command;
        std::function<void(Editor&)> run;
    } edits[] = {
        {"line stroke",
         [](Editor& e) {
             // The stroke runs from cell (3, 3) to cell (9, 5). The press goes through tools(),
             // while the move and the release go through stroke().
             SelectTool(e.paint, e.settings, e.face, 1);
             ViewPress(e.tools(), kLeftButton, 0, CellCentre(3), CellCentre(3));
             ViewMove(e.stroke(), kLeftButton, 0, CellCentre(9), CellCentre(5));
             ViewRelease(e.stroke(), kLeftButton, 0, CellCentre(9), CellCentre(5));
         }},
        {"flip horizontal", [](Editor& e) { RunImageOperation(e.edit(), kFlipHorizontal); }},
        {"flip vertical", [](Editor& e) { RunImageOperation(e.edit(), kFlipVertical); }},
        {"rotate right", [](Editor& e) { RunImageOperation(e.edit(), kRotateRight); }},
        {"rotate left", [](Editor& e) { RunImageOperation(e.edit(), kRotateLeft); }},
        {"invert", [](Editor& e) { RunImageOperation(e.edit(), kInvert); }},
        {"clear", [](Editor& e) { RunImageOperation(e.edit(), kClear); }},
        {"shift up", [](Editor& e) { ShiftCommand(e.edit(), Shift::Up); }},
        {"shift right", [](Editor& e) { ShiftCommand(e.edit(), Shift::Right); }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.command);
        // A new editor for each command, so that history, events and the Modified flag of one case
        // can't leak into the next.
        Edits s;
        // A copy, since the edit changes the document's image in place.
        const Image32 before = s.editor.document.picReal.image();
        edit.run(s.editor);
        // The exact list also rules out a second record or repaint for one edit.
        EXPECT_EQ(s.face.events, (std::vector<std::string>{"record", "repaint recorded"}));
        EXPECT_TRUE(s.editor.document.Modified);
        // An assertion that stops the test, because the next line reads the last entry of the
        // list.
        ASSERT_EQ(s.editor.history.UndoList.size(), 2u);
        EXPECT_TRUE(test::SameImage(s.editor.history.UndoList.back().image,
                                    s.editor.document.picReal.image()));
        // PicW has to follow the document's image after an edit.
        EXPECT_TRUE(test::SameImage(s.editor.document.PicW, s.editor.document.picReal.image()));
        EXPECT_FALSE(test::SameImage(before, s.editor.document.picReal.image()))
            << "the edit changed nothing: the order proves nothing";
    }
}

TEST(CommitStep, StandsAloneInTheSameOrder) {
    Edits s;
    // Draws straight into the working image, with no tool involved, so CommitEdit alone is
    // responsible for what follows.
    s.editor.document.picReal.image().setPixel(7, 7, kBlack);
    CommitEdit(s.editor.edit());
    EXPECT_EQ(s.face.events, (std::vector<std::string>{"record", "repaint recorded"}));
    EXPECT_TRUE(s.editor.document.Modified);
    EXPECT_EQ(s.editor.history.UndoList.back().image.pixel(7, 7), kBlack);
    EXPECT_EQ(s.editor.document.PicW.pixel(7, 7), kBlack);
}

// A face that writes down whether the document has a committed picture each time it is told
// the committed picture changed.
struct PictureFace : test::RecordingFace {
    const Editor* editor = nullptr;
    std::vector<bool> seen;
    void committedPictureChanged() override {
        // Reads the document during the call. A notification sent before the change would record
        // the old answer.
        seen.push_back(editor->document.picReal.hasPicture());
    }
};

// Every step that changes the committed picture tells the face, once it holds.
TEST(CommitStep, TellsTheFaceOfEveryChangeOfTheCommittedPicture) {
    Settings settings;
    PictureFace face;
    test::ScriptedServices services;
    Editor editor(settings, face, services);
    // Set before the first step runs, as the callback dereferences it.
    face.editor = &editor;
    const struct {
        const char* step;
        std::function<void()> run;
        bool picture;
    } steps[] = {
        {"the blank start", [&] { ViewReadyAndBlank(editor.edit()); }, false},
        {"an edit",
         [&] {
             editor.document.picReal.image().setPixel(3, 3, kBlack);
             CommitEdit(editor.edit());
         },
         true},
        {"undo", [&] { Undo(editor.edit()); }, true},
        {"redo", [&] { Redo(editor.edit()); }, true},
        {"clear", [&] { RunImageOperation(editor.edit(), kClear); }, false},
        {"an edit again",
         [&] {
             editor.document.picReal.image().setPixel(4, 4, kBlack);
             CommitEdit(editor.edit());
         },
         true},
        {"a new icon",
         [&] {
             // The edit before this step raised the flag. Lowering it lets NewIcon start from an
             // unmodified document.
             editor.document.Modified = false;
             NewIcon(editor.file());
         },
         false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        face.seen.clear();
        s.run();
        // Stops here when nothing was recorded, because back() on an empty vector is undefined.
        ASSERT_FALSE(face.seen.empty()) << "the face was not told";
        // Only the last report has to match, so a step may notify more than once on its way.
        EXPECT_EQ(face.seen.back(), s.picture);
        EXPECT_EQ(editor.document.picReal.hasPicture(), s.picture);
    }
}

// What the left and right buttons paint with, what their wells hold and what the window shows
// of the wells agree after every way of giving a button a colour.
TEST(PaintColours, EveryWayOfGivingAColourKeepsTheWellInStep) {
    test::EditorFixture f;
    // Compares the paint colour with the well, then the well with the window's copy, for the left
    // and the right button.
    const auto expectInStep = [&f](const char* step) {
        SCOPED_TRACE(step);
        const PaintColours& colours = f.editor.paint.colours;
        EXPECT_EQ(colours.LeftColor(), colours.PicMouse(Well::Left));
        EXPECT_EQ(colours.RightColor(), colours.PicMouse(Well::Right));
        EXPECT_EQ(f.face.wells[0], colours.PicMouse(Well::Left));
        EXPECT_EQ(f.face.wells[1], colours.PicMouse(Well::Right));
    };
    // A colour that is neither black nor white, so that it can't be mistaken for a starting colour
    // when it reaches a well later.
    f.settings.TransparentColor = Rgb(0, 255, 0);
    InitialColours(f.editor);
    expectInStep("startup");
    EXPECT_EQ(f.editor.paint.colours.LeftColor(), kBlack);
    EXPECT_EQ(f.editor.paint.colours.RightColor(), kWhite);

    // The palette has eight cells a row: (4.5, 1.5) lies in column 4 of row 1, which is 1 * 8 + 4
    // = 12, and (1.5, 0.5) lies in cell 1.
    PalettePress(f.editor.paint, f.face, kLeftButton, 4.5f, 1.5f);
    PalettePress(f.editor.paint, f.face, kRightButton, 1.5f, 0.5f);
    expectInStep("palette");
    EXPECT_EQ(f.editor.paint.colours.LeftColor(), kStandardColours[12]);
    EXPECT_EQ(f.editor.paint.colours.RightColor(), kStandardColours[1]);

    // The button pressed on the mask well takes the transparent colour, here the right one. The
    // left keeps its palette colour.
    MaskPress(f.editor.paint, f.settings, f.face, kRightButton);
    expectInStep("mask well");
    EXPECT_EQ(f.editor.paint.colours.RightColor(), Rgb(0, 255, 0));
    EXPECT_EQ(f.editor.paint.colours.LeftColor(), kStandardColours[12]);

    // Tool 5 may change what the buttons paint with, but going back to tool 0 has to bring back
    // the colours of the wells.
    SelectTool(f.editor.paint, f.settings, f.face, 5);
    SelectTool(f.editor.paint, f.settings, f.face, 0);
    expectInStep("eraser and back");
    EXPECT_EQ(f.editor.paint.colours.LeftColor(), kStandardColours[12]);
}

TEST(PaintColours, TheSetterGivesOneButtonItsColourAndLeavesTheOther) {
    test::RecordingFace face;
    PaintColours colours;
    colours.setWell(Well::Right, Rgb(1, 2, 3), face);
    EXPECT_EQ(colours.RightColor(), Rgb(1, 2, 3));
    EXPECT_EQ(colours.PicMouse(Well::Right), Rgb(1, 2, 3));
    EXPECT_EQ(face.wells[1], Rgb(1, 2, 3));
    EXPECT_EQ(colours.LeftColor(), kBlack);
    EXPECT_EQ(colours.PicMouse(Well::Left), kBlack);
    // The recording face starts its wells at kNoColour, so this value means that no call for the
    // left well came.
    EXPECT_EQ(face.wells[0], kNoColour) << "the other well was not shown again";

    // Changes what the left button paints with and leaves its well alone, so the two differ until
    // paintFromWells.
    colours.paintOnly(Rgb(9, 9, 9));
    EXPECT_EQ(colours.LeftColor(), Rgb(9, 9, 9));
    EXPECT_EQ(colours.PicMouse(Well::Left), kBlack) << "the wells keep the user's colours";
    colours.setWell(Well::Mask, Rgb(4, 4, 4), face);
    EXPECT_EQ(face.wells[2], kNoColour);
    // Copies the wells back into the paint colours: left goes from (9, 9, 9) to black, and right
    // is still (1, 2, 3).
    colours.paintFromWells();
    EXPECT_EQ(colours.LeftColor(), kBlack);
    EXPECT_EQ(colours.RightColor(), Rgb(1, 2, 3));
}

}  // namespace
}  // namespace tessaro
