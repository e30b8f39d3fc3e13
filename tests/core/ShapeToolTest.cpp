/*
 * Runs the line, rectangle and oval tools through whole strokes and checks what reaches the
 * document's image. Each test builds a `Shapes`, which picks the tool by its index (1 line, 2
 * rectangle, 3 oval) on a fresh editor, then presses through `tools()` and moves and releases
 * through `stroke()`. During the drag the checks read the overlay and the panel texts; after the
 * release they read the image. Positions are in view units with 15 to a cell, so the centre of
 * cell n is 15n + 7.5.
 */
#include <gtest/gtest.h>

#include "core/ImageCompare.h"
#include "core/StrokeFixture.h"
#include "document/Raster.h"
#include "tools/Input.h"
#include "tools/StrokeFrame.h"
#include "tools/ToolSelection.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

using test::CountColour;
using test::SameImage;

// Strokes with the shape tool `tool`.
struct Shapes : test::StrokeFixture {
    explicit Shapes(int tool) { SelectTool(editor.paint, settings, face, tool); }
};

TEST(LineTool, PaintsBothEndsAndReportsTheSpanInCells) {
    Shapes s(1);
    // The stroke is driven step by step rather than with `stroke()`, so that the overlay and the
    // image can be checked between the move and the release.
    ViewPress(s.editor.tools(), kLeftButton, 0, CellCentre(0), CellCentre(0));
    EXPECT_TRUE(s.editor.paint.overlays.Line1.visible);
    ViewMove(s.editor.stroke(), kLeftButton, 0, CellCentre(31), CellCentre(31));
    // Both end cells count: 0 to 31 is 31 - 0 + 1 = 32 each way.
    EXPECT_EQ(s.face.panels[2], " 32x32");
    // 31 * 15 + 7.5 = 472.5, so the preview runs between cell centres, not cell edges.
    EXPECT_EQ(s.editor.paint.overlays.Line1.x2, 472.5f) << "the centre of the last cell";
    EXPECT_EQ(CountColour(s.editor.document.picReal.image(), kBlack), 0)
        << "nothing before the release";
    ViewRelease(s.editor.stroke(), kLeftButton, 0, CellCentre(31), CellCentre(31));
    EXPECT_FALSE(s.editor.paint.overlays.Line1.visible);
    Image32 expected = s.blank();
    // An exact diagonal has one pixel in each column, so the expected line can be set by hand
    // without `DrawLine`.
    for (int i = 0; i < 32; ++i)
        expected.setPixel(i, i, kBlack);
    EXPECT_TRUE(SameImage(s.editor.document.picReal.image(), expected));
}

TEST(LineTool, EndsAtTheReleaseCellAndClipsOutsideTheView) {
    Shapes one(1);
    // With an empty path the release comes at the press position and no move is ever sent; a line
    // of no length must still paint its one cell.
    one.stroke(kLeftButton, {CellCentre(7), CellCentre(7)}, {});
    Image32 expected = one.blank();
    expected.setPixel(7, 7, kBlack);
    EXPECT_TRUE(SameImage(one.editor.document.picReal.image(), expected));

    // The last move saw (20, 5); the release far right of the view decides the end.
    Shapes out(1);
    // `stroke()` always releases at its last move, so a release somewhere else has to be sent by
    // hand.
    ViewPress(out.editor.tools(), kLeftButton, 0, CellCentre(0), CellCentre(5));
    ViewMove(out.editor.stroke(), kLeftButton, 0, CellCentre(20), CellCentre(5));
    // The centre of cell 60 is 907.5 units, well past the 32 columns. The line is level, so the
    // part left inside the image is row 5 from column 0 to 31.
    ViewRelease(out.editor.stroke(), kLeftButton, 0, CellCentre(60), CellCentre(5));
    Image32 row = out.blank();
    DrawLine(row, 0, 5, 31, 5, kBlack);
    EXPECT_TRUE(SameImage(out.editor.document.picReal.image(), row));
}

TEST(RectangleTool, CoversBothCornerCellsWhateverTheDirection) {
    Shapes s(2);
    // The drag goes right and up, from (2, 3) to (5, 1), so the corners have to be put in order
    // before drawing: left 2, top 1, right 5, bottom 3.
    s.stroke(kLeftButton, {CellCentre(2), CellCentre(3)},
             {{CellCentre(4), CellCentre(2)}, {CellCentre(5), CellCentre(1)}});
    Image32 expected = s.blank();
    DrawRectOutline(expected, 2, 1, 5, 3, kBlack);
    EXPECT_TRUE(SameImage(s.editor.document.picReal.image(), expected));

    Shapes dot(2);
    // No move is sent here, so the press and the release alone must give a one-cell rectangle.
    dot.stroke(kLeftButton, {CellCentre(9), CellCentre(9)}, {});
    Image32 single = dot.blank();
    single.setPixel(9, 9, kBlack);
    EXPECT_TRUE(SameImage(dot.editor.document.picReal.image(), single));
}

TEST(RectangleTool, ClampsAtTheViewEdgeAndShowsTheClampedCell) {
    Shapes s(2);
    ViewPress(s.editor.tools(), kLeftButton, 0, CellCentre(28), CellCentre(2));
    // 600 units would be cell 40, which is held at 31. The position panel counts from one, hence
    // 32,5, and the size is 31 - 28 + 1 = 4 by 4 - 2 + 1 = 3.
    ViewMove(s.editor.stroke(), kLeftButton, 0, 600.0f, CellCentre(4));
    EXPECT_EQ(s.face.panels[1], " 32,5");
    EXPECT_EQ(s.face.panels[2], " 4x3");
    const auto& band = s.editor.paint.overlays.Square;
    // 28 * 15 + 7.5 = 427.5, and the clamped far side is at 472.5, which leaves a width of 45.
    EXPECT_EQ(band.left, 427.5f) << "from the centre of cell 28";
    EXPECT_EQ(band.width, 45.0f) << "to the centre of cell 31";
    // The release gets the unclamped 600 again, so the limit must hold there as well as in the
    // move.
    ViewRelease(s.editor.stroke(), kLeftButton, 0, 600.0f, CellCentre(4));
    Image32 expected = s.blank();
    DrawRectOutline(expected, 28, 2, 31, 4, kBlack);
    EXPECT_TRUE(SameImage(s.editor.document.picReal.image(), expected));
}

TEST(RectangleTool, FilledOnlyWhenExactlyCtrlIsHeldAtTheRelease) {
    // The modifiers of the move decide only how the band looks, those of the release only what is
    // painted. Ctrl together with Shift or Alt gives an outline, so the release must compare the
    // whole modifier value and not just test the Ctrl bit.
    const struct {
        int moveMods, releaseMods;
        bool solid;
        bool bandFilled;
    } cases[] = {
        {0, kCtrlKey, true, false},
        {kCtrlKey, 0, false, true},
        {kCtrlKey, kCtrlKey | kShiftKey, false, true},
        {0, kCtrlKey | kAltKey, false, false},
    };
    for (const auto& c : cases) {
        Shapes s(2);
        ViewPress(s.editor.tools(), kLeftButton, 0, CellCentre(1), CellCentre(1));
        ViewMove(s.editor.stroke(), kLeftButton, c.moveMods, CellCentre(5), CellCentre(5));
        EXPECT_EQ(s.editor.paint.overlays.Square.filled, c.bandFilled);
        ViewRelease(s.editor.stroke(), kLeftButton, c.releaseMods, CellCentre(5), CellCentre(5));
        // (3, 3) is the middle of the box from 1 to 5, black only when filled; the corner (1, 1)
        // is black either way.
        EXPECT_EQ(s.px(3, 3) == kBlack, c.solid) << c.moveMods << " " << c.releaseMods;
        EXPECT_EQ(s.px(1, 1), kBlack);
    }
}

TEST(OvalTool, TheFullBoxTouchesAllFourEdgesSymmetrically) {
    Shapes s(3);
    s.stroke(kLeftButton, {CellCentre(0), CellCentre(0)}, {{CellCentre(31), CellCentre(31)}});
    const Image32& image = s.editor.document.picReal.image();
    bool top = false, left = false, bottom = false, right = false;
    // The flags gather whether some pixel on each edge is black. The inner loop compares every
    // pixel with its half-turn partner, such as (0, 10) with (31, 21), so an ellipse set one cell
    // off centre fails.
    for (int i = 0; i < 32; ++i) {
        top |= image.pixel(i, 0) == kBlack;
        bottom |= image.pixel(i, 31) == kBlack;
        left |= image.pixel(0, i) == kBlack;
        right |= image.pixel(31, i) == kBlack;
        for (int j = 0; j < 32; ++j)
            ASSERT_EQ(image.pixel(i, j), image.pixel(31 - i, 31 - j)) << i << "," << j;
    }
    EXPECT_TRUE(top && left && bottom && right);
    EXPECT_NE(s.px(0, 0), kBlack) << "the corners lie outside the ellipse";
    EXPECT_NE(s.px(15, 15), kBlack) << "outline only";
}

TEST(OvalTool, StaysInsideItsBoxAndSurvivesDegenerateBoxes) {
    Shapes s(3);
    // Dragged up and to the left, so the box is 12 to 20 by 4 to 10 and its middle is (16, 7).
    // Ctrl is held for the move and the release but not for the press.
    s.stroke(kLeftButton, {CellCentre(20), CellCentre(10)}, {{CellCentre(12), CellCentre(4)}}, 0,
             kCtrlKey, kCtrlKey);
    const Image32& image = s.editor.document.picReal.image();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (image.pixel(x, y) == kBlack) {
                ASSERT_TRUE(x >= 12 && x <= 20 && y >= 4 && y <= 10) << x << "," << y;
            }
        }
    EXPECT_EQ(s.px(16, 7), kBlack) << "filled with Ctrl";

    // From (5, 1) these give a box one cell wide, a single cell, a shorter narrow box and a box
    // one cell high. Only the end of the stroke and its commit are checked, not which pixels are
    // painted.
    for (auto to : {std::pair{CellCentre(5), CellCentre(20)},
                    {CellCentre(5), CellCentre(1)},
                    {CellCentre(5), CellCentre(5)},
                    {CellCentre(9), CellCentre(1)}}) {
        Shapes d(3);
        d.stroke(kLeftButton, {CellCentre(5), CellCentre(1)}, {to});
        EXPECT_FALSE(d.editor.paint.Drawing);
        EXPECT_TRUE(d.editor.document.picReal.hasPicture());
    }
}

TEST(ShapeTools, RightButtonDragsPaintTheRightColour) {
    for (int tool : {1, 2, 3}) {
        Shapes s(tool);
        // The right well starts white, so a green of its own shows that the paint came from this
        // well.
        s.editor.paint.colours.setWell(Well::Right, Rgb(0, 128, 0), s.face);
        s.stroke(kRightButton, {CellCentre(3), CellCentre(3)}, {{CellCentre(9), CellCentre(9)}});
        // The diagonal from 3 to 9 has 7 pixels; asking for more than 5 lets one check serve all
        // three shapes without fixing their outlines.
        EXPECT_GT(CountColour(s.editor.document.picReal.image(), Rgb(0, 128, 0)), 5) << tool;
        EXPECT_EQ(s.editor.paint.overlays.Sh.colour, Rgb(0, 128, 0));
        // The whole view is repainted once for the stroke, not once per move.
        EXPECT_EQ(s.face.repaints, 1);
    }
}

}  // namespace
}  // namespace tessaro
