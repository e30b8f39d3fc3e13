/*
 * Sends toolbar tags through `ToolbarCommand` and checks the outcome in the document and in the
 * recorded service calls, then checks the grid toggle. The dialogs are played by queued answers,
 * which must be in place before the command that asks for them.
 */
#include "editor/ToolbarDispatch.h"
#include "tools/ViewCommands.h"

#include <gtest/gtest.h>

#include "core/Doubles.h"
#include "core/ImageCompare.h"
#include "history/History.h"

namespace tessaro {
namespace {

TEST(Toolbar, ANewIconIgnoresTheImageButtonsButSaveAsks) {
    test::EditorFixture f;
    StartHistory(f.editor.edit());
    // Taking away the committed picture makes this a document with nothing for the image buttons
    // to work on.
    f.editor.document.picReal.setCommitted(std::nullopt);
    for (const char* tag : {"gira", "alto", "basso", "sx", "dx", "vert", "oriz", "Gira", "x"})
        ToolbarCommand(f.editor.file(), tag);
    EXPECT_FALSE(f.editor.document.Modified);
    EXPECT_TRUE(f.services.calls.empty());
    f.services.dialogAnswers.push_back({"", 1});
    ToolbarCommand(f.editor.file(), "salva");
    ASSERT_EQ(f.services.calls.size(), 1u);
    EXPECT_EQ(f.services.calls[0].what, "saveDialog");
    f.services.dialogAnswers.push_back({"", 1});
    ToolbarCommand(f.editor.file(), "apri");
    // The open dialog comes after the earlier save dialog, so the last call is the one to check.
    EXPECT_EQ(f.services.calls.back().what, "openDialog");
}

TEST(Toolbar, EachImageButtonRunsItsCommand) {
    struct Case {
        // One black pixel is followed through each command. The shifts wrap around: `alto` takes
        // row 0 to row 31 and `sx` takes column 0 to column 31.
        const char* tag;
        int toX, toY;  // where the pixel at (0, 0) goes
    } cases[] = {
        {"gira", 31, 0}, {"oriz", 31, 0}, {"vert", 0, 31}, {"alto", 0, 31},
        {"basso", 0, 1}, {"sx", 31, 0},   {"dx", 1, 0},
    };
    for (const Case& c : cases) {
        test::EditorFixture f;
        StartHistory(f.editor.edit());
        f.editor.document.picReal.image().setPixel(0, 0, kBlack);
        AddUndo(f.editor.edit());
        f.editor.document.PicW = f.editor.document.picReal.image();
        ToolbarCommand(f.editor.file(), c.tag);
        EXPECT_EQ(f.editor.document.picReal.pixel(c.toX, c.toY), kBlack) << c.tag;
        // Exactly one black pixel shows that the command moved it and left no copy behind.
        EXPECT_EQ(test::CountColour(f.editor.document.picReal.image(), kBlack), 1) << c.tag;
        EXPECT_TRUE(f.editor.document.Modified);
    }
}

TEST(Toolbar, TheGridToggleRepaintsAtOnce) {
    test::EditorFixture f;
    // The grid starts switched on, so the first toggle hides it and the second brings it back.
    ToggleGrid(f.editor.view());
    EXPECT_FALSE(f.editor.viewState.ShowGrid);
    EXPECT_FALSE(f.face.lastGrid);
    ToggleGrid(f.editor.view());
    EXPECT_TRUE(f.face.lastGrid);
    EXPECT_EQ(f.face.repaints, 2);
}

}  // namespace
}  // namespace tessaro
