/*
 * Checks how view units, cells and window pixels relate, and what the view is told to show: whole
 * repaints, single squares, panel texts, the hover marker and the drag overlays. Pointer events
 * enter through `ViewPress`, `ViewMove` and `ViewRelease`, `RefreshView` repaints everything, and
 * `PaintSquare` adds one square on top. The results are read from the editor's own state and from
 * `face`, which records each call made to the window. The tables of steps run in order on one
 * editor, so each step starts from the state the one before it left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "core/Doubles.h"
#include "tools/Input.h"
#include "tools/StrokeFrame.h"
#include "tools/ToolSelection.h"
#include "tools/ViewCommands.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

using test::EditorFixture;

// Each position is rounded to a whole unit and then divided by 15 toward zero. 14.5 goes to the
// even 14 and stays in cell 0, where rounding half up would give 15 and cell 1; 479.5 goes to 480
// and so to cell 32. On the negative side -14.5 still gives 0, while -15.5 becomes -16 and gives
// -1. The rows of 1e30 need the value bounded before it becomes an integer.
TEST(ViewUnits, PointerPositionsRoundHalfToEvenThenTruncate) {
    const struct {
        float units;
        int cell;
    } cases[] = {
        {0.0f, 0},    {7.5f, 0},    {14.5f, 0},       {15.5f, 1},         {22.5f, 1},   {28.5f, 1},
        {30.5f, 2},   {472.5f, 31}, {479.4f, 31},     {479.5f, 32},       {481.0f, 32}, {-14.5f, 0},
        {-15.5f, -1}, {-40.0f, -2}, {1e30f, 6666666}, {-1e30f, -6666666},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellOf(c.units), c.cell) << c.units;
}

TEST(ViewUnits, ACellCentreIsHalfwayBetweenItsGridLines) {
    const struct {
        int cell;
        float units;
    } cases[] = {{0, 7.5f}, {1, 22.5f}, {2, 37.5f}, {16, 247.5f}, {31, 472.5f}, {32, 487.5f}};
    for (const auto& c : cases)
        EXPECT_EQ(CellCentre(c.cell), c.units) << c.cell;
    // Going from a cell to its centre and back must return the same cell, since the other tests
    // place the pointer with `CellCentre`.
    for (int cell = 0; cell < 32; ++cell)
        EXPECT_EQ(CellOf(CellCentre(cell)), cell);
}

TEST(ViewUnits, GridHas6402DotsEndingAt480) {
    // 481 is one pixel per unit, 305 a smaller view and 962 one twice the size; the counts must
    // not change with the scale.
    for (int side : {481, 305, 962}) {
        const GridPlaces places = GridPlacesOf(side, side);
        ASSERT_EQ(places.lineX.size(), 33u);
        ASSERT_EQ(places.lineY.size(), 33u);
        ASSERT_EQ(places.dotX.size(), 97u);
        ASSERT_EQ(places.dotY.size(), 97u);
        // There are 33 lines each way for 32 cells, and 480 / 5 + 1 = 97 dots along each: 33 * 97
        // * 2 = 6402.
        EXPECT_EQ(
            places.lineY.size() * places.dotX.size() + places.lineX.size() * places.dotY.size(),
            6402u);
        // The last line lies at unit 480, not at the full side, so its pixel is found with the
        // same conversion the grid uses.
        const int last = UnitToPixel(480, side);
        for (const std::vector<int>* at :
             {&places.lineX, &places.dotX, &places.lineY, &places.dotY}) {
            EXPECT_TRUE(std::is_sorted(at->begin(), at->end())) << side;
            EXPECT_EQ(at->front(), 0) << side;
            EXPECT_EQ(at->back(), last) << side;
        }
    }
    // At one pixel per unit, the dots of the top line are exactly the multiples of 5.
    const GridPlaces places = GridPlacesOf(481, 481);
    EXPECT_EQ(places.dotX[1], 5);
    EXPECT_EQ(places.lineY[0], 0);
    EXPECT_EQ(places.lineY[1], 15);
    // Across by the width, down by the height.
    const GridPlaces tall = GridPlacesOf(481, 962);
    EXPECT_EQ(tall.lineX[1], 15);
    EXPECT_EQ(tall.lineY[1], 30);
    EXPECT_EQ(tall.dotY[1], 10);
}

TEST(RefreshView, PaintsNothingBeforeTheViewIsReadyAndFollowsTheGridFlag) {
    EditorFixture f;
    f.editor.viewState.ViewReady = false;
    RefreshView(f.editor.view());
    EXPECT_EQ(f.face.repaints, 0);

    f.editor.viewState.ViewReady = true;
    RefreshView(f.editor.view());
    EXPECT_EQ(f.face.repaints, 1);
    EXPECT_TRUE(f.face.lastGrid);
    f.editor.viewState.ShowGrid = false;
    RefreshView(f.editor.view());
    EXPECT_FALSE(f.face.lastGrid);
}

// What the view shows is set by the core alone: a repaint sets the picture and drops the squares
// over it; a stroke's square is kept and told once, unless it shows nothing new.
TEST(RefreshView, SetsThePictureShownAndEachSquareShowingSomethingNewIsKeptAndTold) {
    EditorFixture f;
    // A reference to the live state, so each later check sees what the calls in between did.
    const ShownPicture& shown = f.editor.viewState.shown;
    // `a` is cell (1, 1) and `b` the cell to its right, both in the same colour.
    const PaintedSquare a{{15, 15, 30, 30}, kBlack}, b{{30, 15, 45, 30}, kBlack};
    f.editor.viewState.ViewReady = false;
    PaintSquare(f.editor.viewState, f.face, a);
    EXPECT_TRUE(shown.squares.empty()) << "nothing before the view is ready";
    EXPECT_TRUE(f.face.squares.empty());
    EXPECT_FALSE(shown.painted);

    f.editor.viewState.ViewReady = true;
    f.editor.document.picReal.image().setPixel(3, 4, Rgb(1, 2, 3));
    // The grid colour is set just before the repaint, which must pick up the current setting.
    f.settings.GridColor = Rgb(9, 8, 7);
    RefreshView(f.editor.view());
    EXPECT_TRUE(shown.painted);
    EXPECT_EQ(shown.image, f.editor.document.picReal.image());
    EXPECT_TRUE(shown.grid);
    EXPECT_EQ(shown.gridColour, Rgb(9, 8, 7));
    // Kept as a starting count, so the final check depends only on the last repaint.
    const auto repaints = shown.repaints;

    // What counts is the newest square over an area, not just the last one painted. `a` is refused
    // after `b`, because its cell already shows black, but accepted after white has covered it.
    const struct {
        const char* what;
        PaintedSquare square;
        bool kept;
    } steps[] = {
        {"a first square", a, true},
        {"the same again", a, false},
        {"the next cell", b, true},
        {"back to a cell of the stroke's colour", a, false},
        {"another colour over it", {a.area, kWhite}, true},
        {"the first colour again, over the other", a, true},
        {"the last square again", a, false},
    };
    std::vector<PaintedSquare> kept;
    for (const auto& s : steps) {
        PaintSquare(f.editor.viewState, f.face, s.square);
        if (s.kept) kept.push_back(s.square);
        EXPECT_EQ(shown.squares, kept) << s.what;
        // The first step is always kept, so once the sizes agree both lists have a last element to
        // read.
        ASSERT_EQ(f.face.squares.size(), kept.size()) << s.what;
        EXPECT_EQ(f.face.squares.back().colour, kept.back().colour) << s.what;
        EXPECT_EQ(f.face.squares.back().right, kept.back().area.right) << s.what;
    }
    EXPECT_EQ(f.face.repaints, 1) << "squares never repaint the whole view";

    RefreshView(f.editor.view());
    // The repaint takes over the whole picture, so the squares laid over the old one are dropped.
    EXPECT_TRUE(shown.squares.empty());
    EXPECT_EQ(shown.repaints, repaints + 1);
}

TEST(Readouts, ShowTheCellAndTheColourUnderThePointer) {
    EditorFixture f;
    f.editor.document.picReal.image().setPixel(31, 31, kBlack);
    // The position is counted from one, so cell 0 reads 1. At 480 units the pointer is in cell 32,
    // outside the image: the panel says 33 and the colour reads as white.
    const struct {
        float x, y;
        const char* cell;
        const char* colour;
    } cases[] = {
        {CellCentre(0), CellCentre(0), " 1,1", "Trasparente"},
        {CellCentre(31), CellCentre(31), " 32,32", "RGB(0,0,0)"},
        {480.0f, 10.0f, " 33,1", "RGB(255,255,255)"},
    };
    for (const auto& c : cases) {
        // No button is held, so these moves only update the panels and the marker.
        ViewMove(f.editor.stroke(), 0, 0, c.x, c.y);
        EXPECT_EQ(f.face.panels[1], c.cell);
        EXPECT_EQ(f.face.panels[3], c.colour);
        EXPECT_EQ(f.face.panels[2], "") << "no size while not drawing";
    }
}

TEST(HoverMarker, FollowsThePointerAndLeavesOnTheBarePanel) {
    EditorFixture f;
    EXPECT_FALSE(f.editor.paint.overlays.Sh.visible);
    EXPECT_EQ(f.editor.paint.overlays.Sh.colour, Rgb(64, 64, 64));

    ViewMove(f.editor.stroke(), 0, 0, CellCentre(2), CellCentre(3));
    const auto& sh = f.editor.paint.overlays.Sh;
    EXPECT_TRUE(sh.visible);
    // The marker sits one unit inside the cell's grid lines: 2 * 15 + 1 = 31 across and 3 * 15 + 1
    // = 46 down.
    EXPECT_EQ(sh.left, 31);
    EXPECT_EQ(sh.top, 46);
    EXPECT_EQ(sh.size, 15);

    SelectTool(f.editor.paint, f.settings, f.face, 5);
    ViewMove(f.editor.stroke(), 0, 0, CellCentre(2), CellCentre(3));
    // The eraser's marker is two cells wide but keeps the same top left corner.
    EXPECT_EQ(sh.size, 30);
    EXPECT_EQ(sh.left, 31);

    // Copied before the pointer leaves, since leaving empties the position and size panels but
    // keeps the colour text.
    const std::string colourText = f.face.panels[3];
    BarePointerMove(f.editor.paint, f.face);
    EXPECT_FALSE(sh.visible);
    EXPECT_EQ(f.face.panels[1], "");
    EXPECT_EQ(f.face.panels[2], "");
    EXPECT_EQ(f.face.panels[3], colourText);
}

}  // namespace

// Lets GoogleTest print a rectangle in a failure message. It stands outside the unnamed namespace
// because GoogleTest finds it by argument-dependent lookup, which would not look in there.
void PrintTo(const UnitRect& r, std::ostream* out) {
    *out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

// Each step tells the window the areas where the overlays it changed lay and lie, once per
// change; a step that changes nothing the view shows tells nothing, so nothing is repainted.
TEST(OverlayAreas, EachChangeNamesWhereTheOverlayWasAndIsAndNoChangeNamesNothing) {
    using Areas = std::vector<UnitRect>;
    EditorFixture f;
    Editor& e = f.editor;
    const float c2 = CellCentre(2), c3 = CellCentre(3), c4 = CellCentre(4), c5 = CellCentre(5);
    const float c1 = CellCentre(1);
    // A change names the old area, then the new one, so a recoloured marker or a band filled in
    // place names the same area twice. Appearing or hiding names just one. The line's band starts
    // with no size at the press, while the rectangle's is at least one unit each way, hence `c5 +
    // 1`. Bands are given left to right and top to bottom whatever way the drag goes. Small
    // offsets such as `c2 + 6` stay in the same cell and so change nothing.
    const struct {
        const char* what;
        std::function<void()> step;
        std::vector<Areas> calls;
    } steps[] = {
        {"hover appears", [&] { ViewMove(e.stroke(), 0, 0, c2, c3); }, {{{31, 46, 46, 61}}}},
        {"hover within the cell", [&] { ViewMove(e.stroke(), 0, 0, c2 + 6, c3 - 6); }, {}},
        {"hover to the next cell",
         [&] { ViewMove(e.stroke(), 0, 0, c3, c3); },
         {{{31, 46, 46, 61}, {46, 46, 61, 61}}}},
        {"line tool: the marker takes the left colour",
         [&] { SelectTool(e.paint, f.settings, f.face, 1); },
         {{{46, 46, 61, 61}, {46, 46, 61, 61}}}},
        {"the same tool again", [&] { SelectTool(e.paint, f.settings, f.face, 1); }, {}},
        {"press hides the marker, shows the band",
         [&] { ViewPress(e.tools(), kLeftButton, 0, c3, c3); },
         {{{46, 46, 61, 61}}, {{c3, c3, c3, c3}}}},
        {"drag within the cell", [&] { ViewMove(e.stroke(), kLeftButton, 0, c3 + 5, c3 - 5); }, {}},
        {"drag up and right",
         [&] { ViewMove(e.stroke(), kLeftButton, 0, c5, c1); },
         {{{c3, c3, c3, c3}, {c3, c1, c5, c3}}}},
        {"drag back: the band shrinks",
         [&] { ViewMove(e.stroke(), kLeftButton, 0, c4, c3); },
         {{{c3, c1, c5, c3}, {c3, c3, c4, c3}}}},
        {"release hides the band",
         [&] { ViewRelease(e.stroke(), kLeftButton, 0, c4, c3); },
         {{{c3, c3, c4, c3}}}},
        {"rectangle tool, marker hidden", [&] { SelectTool(e.paint, f.settings, f.face, 2); }, {}},
        {"rectangle press",
         [&] { ViewPress(e.tools(), kLeftButton, 0, c5, c4); },
         {{{c5, c4, c5 + 1, c4 + 1}}}},
        {"rectangle drag",
         [&] { ViewMove(e.stroke(), kLeftButton, 0, c2, c1); },
         {{{c5, c4, c5 + 1, c4 + 1}, {c2, c1, c5, c4}}}},
        {"Ctrl fills it in place",
         [&] { ViewMove(e.stroke(), kLeftButton, kCtrlKey, c2, c1); },
         {{{c2, c1, c5, c4}, {c2, c1, c5, c4}}}},
        {"the same again",
         [&] { ViewMove(e.stroke(), kLeftButton, kCtrlKey, c2 + 3, c1 - 3); },
         {}},
        {"rectangle release",
         [&] { ViewRelease(e.stroke(), kLeftButton, kCtrlKey, c2, c1); },
         {{{c2, c1, c5, c4}}}},
        {"the pointer leaves, no marker to hide", [&] { BarePointerMove(e.paint, f.face); }, {}},
    };
    for (const auto& s : steps) {
        // Emptied before each step, so the comparison sees that step's calls alone, while the
        // editor itself carries on from the step before.
        f.face.overlayChanges.clear();
        s.step();
        EXPECT_EQ(f.face.overlayChanges, s.calls) << s.what;
    }
}

}  // namespace
}  // namespace tessaro
