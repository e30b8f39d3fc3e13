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
    std::string_view cursor;
    const ToolPicture* picture;
    float markerSize;
    bool paintsTransparent;
};

// The buttons `OptTool0`..`OptTool5` from top to bottom, as `CurrentTool` numbers them.
constexpr ToolCase kToolCases[] = {
    {"Matita", "Matita", &kPencilPicture, 15, false},
    {"Linea", "Linea", &kLinePicture, 15, false},
    {"Quadrato", "Rect", &kRectanglePicture, 15, false},
    {"Cerchio", "Oval", &kOvalPicture, 15, false},
    {"Secchio", "Fill", &kFillPicture, 15, false},
    {"Gomma", "Gomma", &kEraserPicture, 30, true},
};

TEST(ToolTable, HoldsTheSixToolsInTheirButtonsOrder) {
    ASSERT_EQ(kToolTable.size(), std::size(kToolCases));
    ASSERT_EQ(kToolCount, 6);
    for (std::size_t i = 0; i < kToolTable.size(); ++i) {
        const ToolRow& tool = kToolTable[i];
        const ToolCase& expected = kToolCases[i];
        SCOPED_TRACE(std::string(expected.tooltip));
        EXPECT_EQ(tool.tooltip, expected.tooltip);
        EXPECT_EQ(tool.cursor, expected.cursor);
        EXPECT_EQ(tool.picture, expected.picture);
        EXPECT_EQ(tool.markerSize, expected.markerSize);
        EXPECT_EQ(tool.paintsTransparent, expected.paintsTransparent);
        EXPECT_EQ(&ToolAt(static_cast<int>(i)), &tool);
    }
}

TEST(ToolTable, EachToolHasItsOwnCursorPictureAndSteps) {
    std::set<const CursorArt*> cursors;
    std::set<const ToolPicture*> pictures;
    std::set<const Tool*> steps;
    for (const ToolRow& tool : kToolTable) {
        SCOPED_TRACE(std::string(tool.tooltip));
        const CursorArt* cursor = FindCursor(tool.cursor);
        EXPECT_NE(cursor, nullptr) << "no cursor is drawn for " << tool.cursor;
        cursors.insert(cursor);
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
