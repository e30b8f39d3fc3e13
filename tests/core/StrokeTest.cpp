/*
 * Checks the tools that change pixels during the stroke or at the press (pencil, eraser and fill)
 * and what choosing a tool does to colours, marker and cursor. A press opens the stroke and marks
 * the document modified, moves paint further cells into the working image, and the release commits
 * the picture and repaints the view once. `face` stands in for the window and records painted
 * squares, repaints, panel texts and preview notices, which the tests read back. The working image
 * and the committed picture are separate, so a test can see the first change while the second is
 * still absent.
 */
#include <gtest/gtest.h>

#include "core/ImageCompare.h"
#include "core/StrokeFixture.h"
#include "tools/Input.h"
#include "tools/StrokeFrame.h"
#include "tools/ToolSelection.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

using test::CountColour;
using test::SameImage;

using Stroke = test::StrokeFixture;

TEST(Pencil, OneClickPaintsOnePixelAndCommitsOnce) {
    Stroke s;
    // The press and release are sent apart so that the state between them can be checked: the
    // stroke is open and the document modified, yet no picture is committed.
    s.press(kLeftButton, CellCentre(4), CellCentre(5));
    EXPECT_TRUE(s.editor.paint.Drawing);
    EXPECT_TRUE(s.editor.document.Modified);
    EXPECT_FALSE(s.editor.document.picReal.hasPicture()) << "nothing committed before the release";
    EXPECT_EQ(s.face.repaints, 0);
    s.release(kLeftButton, CellCentre(4), CellCentre(5));

    Image32 expected(s.transparent());
    expected.setPixel(4, 5, kBlack);
    EXPECT_TRUE(SameImage(s.editor.document.picReal.image(), expected));
    // This has to stop the test on failure, since the next line reads through `committed()`.
    ASSERT_TRUE(s.editor.document.picReal.hasPicture());
    EXPECT_TRUE(SameImage(s.editor.document.picReal.committed()->image, expected));
    EXPECT_EQ(s.face.repaints, 1);
    EXPECT_FALSE(s.editor.paint.Drawing);
    ASSERT_EQ(s.face.squares.size(), 1u);
    // Cell (4, 5) spans 4 * 15 = 60 to 75 across and 75 to (5 + 1) * 15 = 90 down.
    EXPECT_EQ(s.face.squares[0].left, 60);
    EXPECT_EQ(s.face.squares[0].bottom, 90);
}

TEST(Pencil, ADragPaintsOnlyTheCellsUnderItsMovesWithoutRepainting) {
    Stroke s;
    s.press(kLeftButton, CellCentre(0), CellCentre(0));
    s.move(kLeftButton, CellCentre(1), CellCentre(0));
    s.move(kLeftButton, CellCentre(5), CellCentre(0));  // fast: cells 2..4 are skipped
    // The pencil's size panel stays at one cell however far the drag goes, and the release empties
    // it.
    EXPECT_EQ(s.face.panels[2], " 1x1");
    EXPECT_EQ(s.face.repaints, 0) << "moves paint cells, never the whole view";
    // One square for the press and one for each of the two moves; the skipped cells get none.
    EXPECT_EQ(s.face.squares.size(), 3u);
    s.release(kLeftButton, CellCentre(5), CellCentre(0));

    for (int x : {0, 1, 5})
        EXPECT_EQ(s.px(x, 0), kBlack) << x;
    for (int x : {2, 3, 4})
        EXPECT_EQ(s.px(x, 0), s.transparent()) << x;
    EXPECT_EQ(s.face.repaints, 1);
    EXPECT_EQ(s.face.panels[2], "");
}

TEST(Pencil, ThePreviewIsToldOnlyOfMovesThatChangeAPixel) {
    Stroke s;
    s.press(kLeftButton, CellCentre(3), CellCentre(3));
    // The press paints a pixel too, so it is the first change counted.
    EXPECT_EQ(s.face.imageChanges, 1);
    // 52.5 + 2 = 54.5 rounds to 54, and 54 / 15 is still cell 3.
    s.move(kLeftButton, CellCentre(3) + 2, CellCentre(3) + 2);  // the same cell
    s.move(kLeftButton, CellCentre(4), CellCentre(3));
    EXPECT_EQ(s.face.imageChanges, 2);
    s.move(kLeftButton, CellCentre(3), CellCentre(3));  // back over a cell already black
    EXPECT_EQ(s.face.imageChanges, 2);
    s.editor.paint.colours.setWell(Well::Right, Rgb(0, 0, 255), s.face);
    s.release(kLeftButton, CellCentre(3), CellCentre(3));
    // The count is read after the release, so the last check measures the second press alone,
    // whatever the release added.
    const int afterRelease = s.face.imageChanges;
    s.press(kRightButton, CellCentre(3), CellCentre(3));  // another colour over it
    EXPECT_EQ(s.face.imageChanges, afterRelease + 1);
}

TEST(Pencil, ButtonsChooseTheColour) {
    Stroke s;
    // Blue differs from both the black of the left button and the transparent background, so each
    // pixel tells which button painted it.
    s.editor.paint.colours.setWell(Well::Right, Rgb(0, 0, 255), s.face);
    s.drag(kRightButton, {{1, 1}, {2, 1}});
    EXPECT_EQ(s.px(1, 1), Rgb(0, 0, 255));
    EXPECT_EQ(s.px(2, 1), Rgb(0, 0, 255));
    EXPECT_EQ(s.editor.paint.overlays.Sh.colour, Rgb(0, 0, 255))
        << "marker takes the release colour";

    // Both buttons held while moving paint nothing.
    s.press(kLeftButton, CellCentre(10), CellCentre(10));
    // The held buttons arrive as one combined value that equals neither button alone. The release
    // at (12, 10) paints nothing either, which leaves the pixel of the press as the only one.
    s.move(kLeftButton | kRightButton, CellCentre(11), CellCentre(10));
    s.move(kLeftButton | kRightButton, CellCentre(12), CellCentre(10));
    s.release(kLeftButton, CellCentre(12), CellCentre(10));
    EXPECT_EQ(s.px(10, 10), kBlack);
    EXPECT_EQ(s.px(11, 10), s.transparent());
    EXPECT_EQ(s.px(12, 10), s.transparent());
}

TEST(Pencil, MiddleButtonAloneStartsNothing) {
    Stroke s;
    // A move with no button shows the marker first; without it the check that the press hides it
    // would prove nothing.
    s.move(0, CellCentre(3), CellCentre(3));
    ASSERT_TRUE(s.editor.paint.overlays.Sh.visible);
    s.press(kMiddleButton, CellCentre(3), CellCentre(3));
    EXPECT_FALSE(s.editor.paint.overlays.Sh.visible);
    EXPECT_FALSE(s.editor.paint.Drawing);
    // No stroke is open, so this release must neither commit nor repaint.
    s.release(kMiddleButton, CellCentre(3), CellCentre(3));
    EXPECT_TRUE(SameImage(s.editor.document.picReal.image(), Image32(s.transparent())));
    EXPECT_FALSE(s.editor.document.picReal.hasPicture());
    EXPECT_FALSE(s.editor.document.Modified);
    EXPECT_EQ(s.face.repaints, 0);
    EXPECT_FALSE(s.editor.paint.overlays.Sh.visible) << "hidden until the next move";
}

TEST(Pencil, PositionsJustLeftOfTheViewStillPaintColumnZero) {
    Stroke s;
    s.press(kLeftButton, CellCentre(0), CellCentre(2));
    // -14.5 rounds to -14 and truncates toward zero, giving column 0, while -16 gives column -1
    // and paints nothing. With the press at (0, 2) that makes two black pixels.
    s.move(kLeftButton, -14.5f, CellCentre(3));
    s.move(kLeftButton, -16.0f, CellCentre(4));
    s.release(kLeftButton, -16.0f, CellCentre(4));
    EXPECT_EQ(s.px(0, 3), kBlack);
    EXPECT_EQ(CountColour(s.editor.document.picReal.image(), kBlack), 2);
}

TEST(Eraser, PaintsTwoByTwoBlocksOfTheTransparentColourClippedAtTheBorder) {
    Stroke s;
    // On a black image the erased pixels can be counted by their colour.
    s.editor.document.picReal.image().fill(kBlack);
    SelectTool(s.editor.paint, s.settings, s.face, 5);
    s.press(kLeftButton, CellCentre(3), CellCentre(4));
    s.release(kLeftButton, CellCentre(3), CellCentre(4));
    EXPECT_EQ(CountColour(s.editor.document.picReal.image(), s.transparent()), 4);
    // The cell under the pointer is the top left of the block, which grows right and down.
    for (auto [x, y] : {std::pair{3, 4}, {4, 4}, {3, 5}, {4, 5}})
        EXPECT_EQ(s.px(x, y), s.transparent());
    // The square shown is two cells wide, 2 * 15 = 30 units.
    EXPECT_EQ(s.face.squares.back().right - s.face.squares.back().left, 30);

    // At (31, 31) only one pixel of the block lies in the image, at (31, 0) two, since column 32
    // is outside. With the first block that is 4 + 1 + 2 = 7, and the right button erases just as
    // the left does.
    s.drag(kRightButton, {{31, 31}, {31, 0}});
    EXPECT_EQ(s.px(31, 31), s.transparent());
    EXPECT_EQ(s.px(31, 0), s.transparent());
    EXPECT_EQ(s.px(31, 1), s.transparent());
    EXPECT_EQ(CountColour(s.editor.document.picReal.image(), s.transparent()), 7);
}

TEST(ToolSelection, EraserSwapsInTheTransparentColourUntilAnotherToolIsChosen) {
    Stroke s;
    // Red is not a starting colour, so finding it again after the eraser shows that the left
    // colour was kept and restored.
    s.editor.paint.colours.setWell(Well::Left, Rgb(255, 0, 0), s.face);
    SelectTool(s.editor.paint, s.settings, s.face, 5);
    EXPECT_EQ(s.editor.paint.colours.LeftColor(), s.transparent());
    EXPECT_EQ(s.editor.paint.colours.RightColor(), s.transparent());
    EXPECT_EQ(s.editor.paint.overlays.Sh.colour, s.transparent());
    EXPECT_EQ(s.editor.paint.overlays.Sh.size, 30);
    EXPECT_EQ(s.face.cursor, "GOMMA");

    SelectTool(s.editor.paint, s.settings, s.face, 0);
    EXPECT_EQ(s.editor.paint.colours.LeftColor(), Rgb(255, 0, 0));
    EXPECT_EQ(s.editor.paint.colours.RightColor(), kWhite);
    EXPECT_EQ(s.editor.paint.overlays.Sh.colour, Rgb(255, 0, 0));
    EXPECT_EQ(s.editor.paint.overlays.Sh.size, 15);
    EXPECT_EQ(s.face.cursor, "MATITA");
    // Each of the two selections gives the focus back once.
    EXPECT_EQ(s.face.focusCount, 2);
    // Choosing a tool is no edit, even though the eraser changes both colours.
    EXPECT_FALSE(s.editor.document.Modified);
    EXPECT_FALSE(s.editor.document.picReal.hasPicture());
}

TEST(ToolSelection, EachToolGetsItsCursor) {
    Stroke s;
    const char* cursors[] = {"MATITA", "LINEA", "RECT", "OVAL", "FILL", "GOMMA"};
    // The place of a name in the array is the tool's index, so the array must keep the order of
    // the tools.
    for (int i = 0; i < 6; ++i) {
        SelectTool(s.editor.paint, s.settings, s.face, i);
        EXPECT_EQ(s.editor.paint.CurrentTool, i);
        EXPECT_EQ(s.face.cursor, cursors[i]);
    }
}

TEST(Fill, FillsTheFourConnectedRegionAtThePress) {
    Stroke s;
    SelectTool(s.editor.paint, s.settings, s.face, 4);
    // A single cell gives a press and a release with no move between them. The blank picture is
    // one region, so all 32 * 32 = 1024 pixels turn black.
    s.drag(kLeftButton, {{10, 10}});
    EXPECT_EQ(CountColour(s.editor.document.picReal.image(), kBlack), 1024);
    EXPECT_EQ(s.face.repaints, 1);

    // A closed ring of white with a diagonal step stops the fill.
    Stroke r;
    // `image` refers to the live image, so the count further down sees the result of the fill.
    auto& image = r.editor.document.picReal.image();
    // The four white cells around (1, 1) touch only at their corners. A fill that also went
    // diagonally would slip out to (0, 0).
    for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {2, 1}, {1, 2}})
        image.setPixel(x, y, kWhite);
    SelectTool(r.editor.paint, r.settings, r.face, 4);
    r.drag(kLeftButton, {{1, 1}});
    EXPECT_EQ(r.px(1, 1), kBlack);
    EXPECT_EQ(r.px(0, 0), r.transparent());
    EXPECT_EQ(CountColour(image, kBlack), 1);

    // Right button, on its own colour: nothing visible changes, yet it is a recorded change.
    r.drag(kRightButton, {{1, 0}});
    EXPECT_TRUE(r.editor.document.Modified);
    // One repaint for each of the two strokes: the second release repaints although it left the
    // pixels as they were.
    EXPECT_EQ(r.face.repaints, 2);
}

TEST(Fill, APressOnTheLastUnitsOfTheViewFillsNothingButStillCommits) {
    Stroke s;
    SelectTool(s.editor.paint, s.settings, s.face, 4);
    // 480 / 15 is cell 32, one past the last column, though the view still has that unit.
    s.press(kLeftButton, 480.0f, 100.0f);
    s.release(kLeftButton, 480.0f, 100.0f);
    EXPECT_TRUE(SameImage(s.editor.document.picReal.image(), Image32(s.transparent())));
    EXPECT_TRUE(s.editor.document.picReal.hasPicture());
    EXPECT_TRUE(s.editor.document.Modified);
}

}  // namespace
}  // namespace tessaro
