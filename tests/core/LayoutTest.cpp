#include <gtest/gtest.h>

#include "editor/WindowLayout.h"

namespace tessaro {
namespace {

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

TEST(Layout, AWindowTooSmallForItsMarginsLeavesTheViewAlone) {
    EXPECT_FALSE(PlaceView(150, 400, 20, 0, 175));
    EXPECT_FALSE(PlaceView(500, 30, 20, 0, 175));
}

TEST(Layout, ShadingDarkensBothEdgesSymmetrically) {
    const Colour face = Rgb(192, 192, 192);
    const auto columns = PanelShading(face, 175);
    ASSERT_EQ(columns.size(), 175u);
    EXPECT_EQ(columns[0], Rgb(65, 65, 65));
    EXPECT_EQ(columns[1], Rgb(129, 129, 129));
    for (int i = 0; i < 175; ++i)
        EXPECT_EQ(columns[i], columns[174 - i]) << i;
    // Towards the middle the colours approach the face colour from below.
    for (int i = 1; i <= 87; ++i)
        EXPECT_GE(SplitRgb(columns[i])[0], SplitRgb(columns[i - 1])[0]);
    EXPECT_NEAR(SplitRgb(columns[87])[0], 192, 2);

    // Each component is shaded on its own: |c - d|.
    const auto tinted = PanelShading(Rgb(0, 128, 255), 175);
    EXPECT_EQ(tinted[0], Rgb(127, 1, 128));
    EXPECT_TRUE(PanelShading(face, 0).empty());
    EXPECT_EQ(PanelShading(face, 1).size(), 1u);
}

}  // namespace
}  // namespace tessaro
