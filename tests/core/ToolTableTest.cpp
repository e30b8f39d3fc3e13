#include "tools/ToolTable.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <set>
#include <string>

#include "artwork/Artwork.h"

namespace tessaro {
namespace {

struct ToolCase {
    std::string_view tooltip;
    const CursorArt* cursor;
    std::string_view cursorName;
    int hotX;
    int hotY;
    const ToolPicture* picture;
    float markerSize;
    bool paintsTransparent;
};

// The product's six tools, the buttons `OptTool0`... in their order, as `CurrentTool` numbers
// them. The table starts with them; a tool added after them is held to what every tool needs,
// and may add its case here to pin its cursor and marker too. No other test lists the tools.
constexpr ToolCase kToolCases[] = {
    {"Matita", &kPencilCursor, "MATITA", 8, 23, &kPencilPicture, 15, false},
    {"Linea", &kLineCursor, "LINEA", 4, 4, &kLinePicture, 15, false},
    {"Quadrato", &kRectangleCursor, "RECT", 6, 6, &kRectanglePicture, 15, false},
    {"Cerchio", &kOvalCursor, "OVAL", 6, 6, &kOvalPicture, 15, false},
    {"Secchio", &kFillCursor, "FILL", 5, 24, &kFillPicture, 15, false},
    {"Gomma", &kEraserCursor, "GOMMA", 1, 10, &kEraserPicture, 30, true},
};

TEST(ToolTable, HoldsTheToolsInTheirButtonsOrder) {
    ASSERT_GE(kToolTable.size(), std::size(kToolCases));
    ASSERT_EQ(kToolCount, static_cast<int>(kToolTable.size()));
    for (std::size_t i = 0; i < kToolTable.size(); ++i) {
        const ToolRow& tool = kToolTable[i];
        EXPECT_EQ(&ToolAt(static_cast<int>(i)), &tool);
        if (i >= std::size(kToolCases)) {
            // An added tool: a name, a cursor of its own name with its hotspot on its 32 x 32
            // art, a picture and a marker no larger than a cell's view.
            SCOPED_TRACE(std::string(tool.tooltip));
            EXPECT_FALSE(tool.tooltip.empty());
            ASSERT_NE(tool.cursor, nullptr);
            EXPECT_FALSE(tool.cursor->name.empty());
            EXPECT_GE(tool.cursor->hotX, 0);
            EXPECT_LT(tool.cursor->hotX, 32);
            EXPECT_GE(tool.cursor->hotY, 0);
            EXPECT_LT(tool.cursor->hotY, 32);
            EXPECT_NE(tool.picture, nullptr);
            EXPECT_GT(tool.markerSize, 0);
            EXPECT_LE(tool.markerSize, 481);
            continue;
        }
        const ToolCase& expected = kToolCases[i];
        SCOPED_TRACE(std::string(expected.tooltip));
        EXPECT_EQ(tool.tooltip, expected.tooltip);
        EXPECT_EQ(tool.cursor, expected.cursor);
        EXPECT_EQ(tool.cursor->name, expected.cursorName);
        EXPECT_EQ(tool.cursor->hotX, expected.hotX);
        EXPECT_EQ(tool.cursor->hotY, expected.hotY);
        EXPECT_EQ(tool.picture, expected.picture);
        EXPECT_EQ(tool.markerSize, expected.markerSize);
        EXPECT_EQ(tool.paintsTransparent, expected.paintsTransparent);
    }
}

TEST(ToolTable, EachToolHasItsOwnCursorPictureAndSteps) {
    std::set<const CursorArt*> cursors;
    std::set<const ToolPicture*> pictures;
    std::set<const Tool*> steps;
    for (const ToolRow& tool : kToolTable) {
        SCOPED_TRACE(std::string(tool.tooltip));
        ASSERT_NE(tool.cursor, nullptr);
        cursors.insert(tool.cursor);
        ASSERT_NE(tool.picture, nullptr);
        pictures.insert(tool.picture);
        ASSERT_NE(tool.steps, nullptr);
        steps.insert(&tool.steps());
    }
    EXPECT_EQ(cursors.size(), kToolTable.size());
    EXPECT_EQ(pictures.size(), kToolTable.size());
    EXPECT_EQ(steps.size(), kToolTable.size());
}

TEST(ToolTable, AnIndexOutsideTheTableIsThePencil) {
    for (const int index : {-1, kToolCount, 1000})
        EXPECT_EQ(&ToolAt(index), &kToolTable[0]) << index;
}

}  // namespace
}  // namespace tessaro
