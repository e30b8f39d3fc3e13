/*
 * Runs the editor's start and end against the test fixture: the first colours, the blank icon that
 * opens the history, the options written on unload, and the question whether the window may close.
 * The start has an order: InitialColours uses the transparent colour, so the options have to be in
 * the settings before it runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Doubles.h"
#include "core/ImageCompare.h"
#include "editor/Lifecycle.h"
#include "settings/WRini.h"
#include "tools/Input.h"
#include "tools/StrokeFrame.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

using test::EditorFixture;
using test::SameImage;

TEST(Startup, ColoursFollowTheTransparentColourReadFromTheOptions) {
    EditorFixture f;
    // The left well gets another colour first, so the test sees that InitialColours resets it.
    f.editor.paint.colours.setWell(Well::Left, Rgb(1, 2, 3), f.face);
    f.settings.TransparentColor = Rgb(0, 255, 0);
    InitialColours(f.editor);
    EXPECT_EQ(f.face.wells[0], kBlack);
    EXPECT_EQ(f.face.wells[1], kWhite);
    EXPECT_EQ(f.face.wells[2], Rgb(0, 255, 0));
    EXPECT_EQ(f.editor.paint.colours.LeftColor(), kBlack);
    EXPECT_EQ(f.editor.paint.colours.RightColor(), kWhite);
    EXPECT_TRUE(SameImage(f.editor.document.picReal.image(), Image32(Rgb(0, 255, 0))));
}

TEST(Startup, EndsWithABlankIconInTheHistoryAndNoPicture) {
    EditorFixture f;
    f.editor.viewState.ViewReady = false;
    ViewReadyAndBlank(f.editor.edit());
    EXPECT_TRUE(f.editor.viewState.ViewReady);
    // The one entry is the blank icon itself, the state an undo would return to, so there is
    // nothing to undo yet.
    EXPECT_EQ(f.editor.history.UndoList.size(), 1u);
    EXPECT_FALSE(f.editor.history.cmdUndoEnabled);
    EXPECT_FALSE(f.editor.history.CmdRedoEnabled);
    EXPECT_FALSE(f.editor.document.picReal.hasPicture());
    EXPECT_EQ(f.face.panels[3], "Nuova icona");

    // Press and release in the same cell make one whole stroke. It adds a second history entry and
    // gives the document its picture, which the blank icon alone did not.
    ViewPress(f.editor.tools(), kLeftButton, 0, CellCentre(0), CellCentre(0));
    ViewRelease(f.editor.stroke(), kLeftButton, 0, CellCentre(0), CellCentre(0));
    EXPECT_TRUE(f.editor.document.picReal.hasPicture()) << "the first edit commits";
    EXPECT_EQ(f.editor.history.UndoList.size(), 2u);
}

TEST(Shutdown, TheUnloadWritesTheOptionsAndReleasesTheHistory) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("tessaro-unload-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    EditorFixture f;
    ViewReadyAndBlank(f.editor.edit());
    f.settings.UndoLevels = -2;
    f.settings.BmpBackColor = kWhite;
    f.editor.viewState.ShowGrid = false;
    {
        // Two folders are given, and the options land in the first one, where the test reads them
        // back.
        WRini ini(folder.string(), (folder / "user").string());
        Unload(f.settings, f.editor.viewState, f.editor.history, ini);
    }
    EXPECT_TRUE(f.editor.history.UndoList.empty());
    std::ifstream in(folder / "Tessaro.ini");
    std::stringstream text;
    text << in.rdbuf();
    // The changed settings appear as numbers: white is 16777215, the hidden grid is 0 and the
    // negative undo level is kept as it is. The grid colour is not stored.
    EXPECT_EQ(text.str(),
              "[Option]\nTrasparente=9333333\nSfondoBMP=16777215\nGriglia=0\nLivelliUndo=-2\n");
    std::filesystem::remove_all(folder);
}

TEST(Shutdown, EveryReasonMayCloseWhileNothingCanBeSaved) {
    EditorFixture f;
    f.editor.document.Modified = true;
    // The document is marked as modified, yet no reason to close is refused and the services
    // record no call.
    for (auto reason : {CloseReason::User, CloseReason::Program, CloseReason::SessionEnd,
                        CloseReason::TaskManager})
        EXPECT_TRUE(MayClose(f.editor.save(), reason));
    EXPECT_TRUE(f.services.calls.empty()) << "no question yet";
}

}  // namespace
}  // namespace tessaro
