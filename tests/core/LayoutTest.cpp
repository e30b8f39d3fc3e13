/*
 * Checks the window geometry with plain numbers: where the square view goes, how the panel is
 * shaded and its tool buttons are laid out, and how the window's height and place follow the bars
 * and the frame. One height ties the tests together: the lowest tool button ends at 324, which
 * LeastBody returns as the least height and which the bar and centring cases add to the heights of
 * their bars. Those cases carry 324 as a literal, so a change to the button rows has to be taken
 * over into them by hand.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "editor/WindowLayout.h"

namespace tessaro {
namespace {

// The side is the smaller of what is left across, width - 175 - 20, and what is left down, height
// - status - toolbar - 20, the 20 being two margins of 10. For 500 x 400 with a status bar of 20
// that is min(305, 360) = 305.
TEST(Layout, PlacesTheSquareViewInTheSpaceBesideThePanel) {
    const struct {
        double width, height;
        int status, toolbar;
        int left, top, side;
    } cases[] = {
        {500, 400, 20, 0, 10, 10, 305},   // the width decides
        {500, 400, 20, 28, 10, 38, 305},  // the toolbar moves the view down
        {900, 400, 20, 0, 10, 10, 360},   // wider than tall: the height decides
        {900, 400, 0, 0, 10, 10, 380},    // a hidden status bar gives its height
        {900, 400, 20, 28, 10, 38, 332},
        {195.5, 100, 20, 0, 10, 10, 0},  // 0.5 rounds to the even 0
        {196.5, 100, 20, 0, 10, 10, 2},  // 1.5 rounds to 2
    };
    for (const auto& c : cases) {
        const auto place = PlaceView(c.width, c.height, c.status, c.toolbar, 175);
        ASSERT_TRUE(place) << c.width << "x" << c.height;
        EXPECT_EQ(place->left, c.left);
        EXPECT_EQ(place->top, c.top);
        EXPECT_EQ(place->side, c.side) << c.width << "x" << c.height;
    }
}

// The room left is negative here, 150 - 195 = -45 across and 30 - 40 = -10 down, and either one
// gives an empty result. A side that rounds to exactly 0, as in the cases above, still gives a
// place.
TEST(Layout, AWindowTooSmallForItsMarginsLeavesTheViewAlone) {
    EXPECT_FALSE(PlaceView(150, 400, 20, 0, 175));
    EXPECT_FALSE(PlaceView(500, 30, 20, 0, 175));
}

TEST(Layout, ShadingDarkensBothEdgesSymmetrically) {
    const Colour face = Rgb(192, 192, 192);
    const auto columns = PanelShading(face, 175);
    ASSERT_EQ(columns.size(), 175u);
    // The edge column takes 127 off the face, 192 - 127 = 65, and the next one takes 63.
    EXPECT_EQ(columns[0], Rgb(65, 65, 65));
    EXPECT_EQ(columns[1], Rgb(129, 129, 129));
    // Column i mirrors column 174 - i, so column 87 is its own mirror image and the middle of the
    // panel.
    for (int i = 0; i < 175; ++i)
        EXPECT_EQ(columns[i], columns[174 - i]) << i;
    // Towards the middle the colours approach the face colour from below.
    for (int i = 1; i <= 87; ++i)
        EXPECT_GE(SplitRgb(columns[i])[0], SplitRgb(columns[i - 1])[0]);
    EXPECT_NEAR(SplitRgb(columns[87])[0], 192, 2);

    // Each component is shaded on its own: |c - d|.
    const auto tinted = PanelShading(Rgb(0, 128, 255), 175);
    // With d = 127 at the edge the components become |0 - 127| = 127, |128 - 127| = 1 and |255 -
    // 127| = 128. The absolute value keeps a component smaller than d from going negative.
    EXPECT_EQ(tinted[0], Rgb(127, 1, 128));
    EXPECT_TRUE(PanelShading(face, 0).empty());
    EXPECT_EQ(PanelShading(face, 1).size(), 1u);
}

TEST(Layout, TheLeastBodyHoldsThePanelsControlsAndTheWidestBar) {
    // 195 is the panel's 175 and the view's two margins of 10; a wider bar sets the width instead.
    EXPECT_EQ(LeastBody(175, 0).width, 195);
    EXPECT_EQ(LeastBody(175, 0).height, 324) << "down to the lowest row of tools, 289 + 35";
    EXPECT_EQ(LeastBody(175, 240).width, 240);
}

TEST(Layout, UpToSixToolButtonsStandInOneColumnAndThePanelReachesTheLowestControl) {
    // The rows are 40 pixels apart from 89, so the sixth stands at 89 + 5 * 40 = 289.
    const PanelRect places[] = {{22, 89, 35, 35},  {22, 129, 35, 35}, {22, 169, 35, 35},
                                {22, 209, 35, 35}, {22, 249, 35, 35}, {22, 289, 35, 35}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ToolButtonPlace(i, 6), places[i]) << "OptTool" << i;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ToolButtonPlace(i, 5), places[i]) << "OptTool" << i << " of five";
    EXPECT_EQ(PanelControlsBottom(6), 324) << "the sixth tool, 289 + 35";
    // The fifth tool ends at 249 + 35 = 284, higher than the redo button, so the bottom cannot be
    // taken from the last tool alone.
    EXPECT_EQ(PanelControlsBottom(5), 323) << "the redo button, 288 + 35";
}

TEST(Layout, FromSevenToolsTheButtonsStandInTwoColumnsOfSixRows) {
    // The first column is filled downwards before the second begins. Rows 39 apart from 94 end at
    // 94 + 5 * 39 = 289, the same lowest row as in the single column.
    const PanelRect first[] = {{3, 94, 35, 35},  {3, 133, 35, 35}, {3, 172, 35, 35},
                               {3, 211, 35, 35}, {3, 250, 35, 35}, {3, 289, 35, 35}};
    const PanelRect second[] = {{42, 94, 35, 35},  {42, 133, 35, 35}, {42, 172, 35, 35},
                                {42, 211, 35, 35}, {42, 250, 35, 35}, {42, 289, 35, 35}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ToolButtonPlace(i, 7), first[i]) << "OptTool" << i << " of seven";
        EXPECT_EQ(ToolButtonPlace(i, kMostToolsAtDesignSize), first[i]) << "OptTool" << i;
        EXPECT_EQ(ToolButtonPlace(6 + i, kMostToolsAtDesignSize), second[i]) << "OptTool" << 6 + i;
    }
    EXPECT_EQ(ToolButtonPlace(6, 7), second[0]) << "the seventh beside the first";
    EXPECT_EQ(kMostToolsAtDesignSize, 12);
    for (int count = 7; count <= kMostToolsAtDesignSize; ++count)
        EXPECT_EQ(PanelControlsBottom(count), 324) << count << " tools";
    // Past them the rows go on down: seven rows of 39 pixels from 94.
    EXPECT_EQ(ToolButtonPlace(6, 13), (PanelRect{3, 328, 35, 35}));
    // Thirteen buttons need seven rows, so the second column starts at index 7 instead of 6. The
    // lowest button then ends at 328 + 35 = 363.
    EXPECT_EQ(ToolButtonPlace(7, 13), (PanelRect{42, 94, 35, 35}));
    EXPECT_EQ(PanelControlsBottom(13), 363);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// 38 is clear of one starting at 38.
bool Overlap(const PanelRect& a, const PanelRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.bottom() &&
           b.top < a.bottom();
}

TEST(Layout, EveryCountOfToolButtonsFitsThePanelClearOfEachOtherAndOfTheOtherControls) {
    std::vector<PanelRect> others{kPalettePlace, kPreviewFramePlace, kUndoButtonPlace,
                                  kRedoButtonPlace};
    others.insert(others.end(), std::begin(kWellPlaces), std::end(kWellPlaces));
    others.insert(others.end(), std::begin(kShiftPlaces), std::end(kShiftPlaces));
    // Three counts past the design size are tried as well, so that columns longer than six rows
    // are checked for collisions too.
    for (int count = 1; count <= kMostToolsAtDesignSize + 3; ++count) {
        SCOPED_TRACE(std::to_string(count) + " tools");
        for (int i = 0; i < count; ++i) {
            const PanelRect place = ToolButtonPlace(i, count);
            EXPECT_GE(place.left, 0) << "OptTool" << i;
            EXPECT_LE(place.left + place.width, 175) << "OptTool" << i;
            EXPECT_GE(place.top, 0) << "OptTool" << i;
            EXPECT_LE(place.bottom(), PanelControlsBottom(count)) << "OptTool" << i;
            EXPECT_GE(place.width, 24 + 2) << "the picture and the flat edge";
            EXPECT_GE(place.height, 24 + 2) << "the picture and the flat edge";
            // Overlap is symmetric, so comparing with the earlier buttons covers each pair once.
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(place, ToolButtonPlace(j, count)))
                    << "OptTool" << i << " and OptTool" << j;
            for (std::size_t k = 0; k < others.size(); ++k)
                EXPECT_FALSE(Overlap(place, others[k])) << "OptTool" << i << " and control " << k;
        }
        if (count <= kMostToolsAtDesignSize) {
            EXPECT_LE(PanelControlsBottom(count), 324);
        }
    }
}

// `grown` is the height the window added for its bars and has not yet given back. Below `least`
// the window grows to it and the difference is added: 391 - 369 = 22. Otherwise it gives back the
// smaller of `grown` and height - least: at 391 with a least of 371 and 22 grown, only 20 go and 2
// remain for the next toggle.
TEST(Layout, ABarShownGrowsTheWindowToHoldThePanelAndHidingItGivesTheHeightBack) {
    // Inner heights at the design size: menu bar 19, status bar 20, toolbar 28, panel 324.
    const struct {
        const char* what;
        int height, least, grown;
        int newHeight, newGrown;
    } steps[] = {
        {"toolbar shown at the design size", 369, 19 + 28 + 324 + 20, 0, 391, 22},
        {"toolbar hidden again", 391, 19 + 324 + 20, 22, 369, 0},
        {"status bar hidden, room to spare, nothing grown", 369, 19 + 324, 0, 369, 0},
        {"status bar hidden after both grew it", 391, 19 + 28 + 324, 22, 371, 2},
        {"then the toolbar hidden", 371, 19 + 324, 2, 369, 0},
        {"a tall window does not grow", 700, 19 + 28 + 324 + 20, 0, 700, 0},
        {"grown, then enlarged: gives back only what it grew", 800, 19 + 324 + 20, 22, 778, 0},
        {"exactly the least", 391, 391, 0, 391, 0},
    };
    for (const auto& s : steps) {
        const HeightChange change = HeightAfterBarToggle(s.height, s.least, s.grown);
        EXPECT_EQ(change.height, s.newHeight) << s.what;
        EXPECT_EQ(change.grown, s.newGrown) << s.what;
    }
}

// The frame comes off the design size, the inner size is raised to `least` where needed, and the
// outer size that results is centred on the screen. For the second screen the height is 369 - 24 =
// 345, raised to 363; with the frame that is 387 outside, so y = 100 + (601 - 387) / 2 = 207.
// Halves are cut off: x = 1280 + 507 / 2 = 1533.
TEST(Layout, TheDesignSizeIsTheOuterSizeCentredWithTheFrame) {
    const Size design{518, 369};
    const Size least{464, 19 + 324 + 20};
    const struct {
        const char* what;
        FrameMargins frame;
        int screenX, screenY, screenWidth, screenHeight;
        int x, y, width, height;
    } cases[] = {
        {"no window manager", {}, 0, 0, 1280, 900, 381, 265, 518, 369},
        {"thin frame", {2, 3, 2, 3}, 0, 0, 1280, 900, 381, 265, 514, 363},
        {"title bar too tall for the panel", {1, 24, 1, 5}, 0, 0, 1280, 900, 381, 254, 516, 363},
        {"second screen, odd room", {4, 20, 4, 4}, 1280, 100, 1025, 601, 1533, 207, 510, 363},
        {"wide frame keeps the least width", {40, 2, 40, 2}, 0, 0, 1280, 900, 368, 265, 464, 365},
    };
    for (const auto& c : cases) {
        const WindowPlace place = CentredWindow(c.frame, design, least, c.screenX, c.screenY,
                                                c.screenWidth, c.screenHeight);
        EXPECT_EQ(place.inner.width, c.width) << c.what;
        EXPECT_EQ(place.inner.height, c.height) << c.what;
        EXPECT_EQ(place.x, c.x) << c.what;
        EXPECT_EQ(place.y, c.y) << c.what;
    }
}

}  // namespace
}  // namespace tessaro
