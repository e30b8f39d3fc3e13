/*
 * Checks pixel art kept as rows of text, one character to a pixel: the window icon, the designs of
 * the icon set and the undo and redo pictures. AllFrom vets the characters of a row, while the
 * tests add the dimensions and what the drawing must show.
 */
#include <gtest/gtest.h>

#include <string>

#include "artwork/Artwork.h"

namespace tessaro {
namespace {

bool AllFrom(std::string_view row, std::string_view allowed) {
    // An empty row passes too, so the callers check the length themselves.
    return row.find_first_not_of(allowed) == std::string_view::npos;
}

TEST(WindowIconTest, WhiteLettersOnMaroonInStandardColours) {
    int white = 0;
    int maroon = 0;
    for (std::string_view row : WindowIconArt()) {
        ASSERT_EQ(row.size(), 32u);
        EXPECT_TRUE(AllFrom(row, "0123456789abcdef")) << "every pixel a standard colour";
        for (char c : row) {
            white += c == 'f';
            maroon += c == '4';
        }
    }
    EXPECT_GT(maroon, 32 * 32 / 2) << "a dark red ground";
    EXPECT_GT(white, 40) << "seven letters";
}

// Every design square and in standard colours, the lettered one the window icon's; every size of
// the set its design times a whole number.
TEST(WindowIconTest, EverySizeIsASquareDesignTimesAWholeNumber) {
    // Compares addresses, not contents: the lettered design must use the window icon's own rows,
    // and an equal copy fails.
    EXPECT_EQ(kIconLettering.rows.data(), WindowIconArt().data());
    ASSERT_FALSE(IconSetSizes().empty());
    for (const IconSize& size : IconSetSizes()) {
        SCOPED_TRACE(size.size);
        ASSERT_NE(size.design, nullptr);
        ASSERT_GE(size.factor, 1);
        const std::span<const std::string_view> rows = size.design->rows;
        // A design of 16 rows with factor 3, for example, passes only as size 48.
        EXPECT_EQ(static_cast<int>(rows.size()) * size.factor, size.size) << size.design->name;
        for (std::string_view row : rows) {
            EXPECT_EQ(row.size(), rows.size()) << row;
            EXPECT_TRUE(AllFrom(row, "0123456789abcdef")) << row;
        }
    }
}

TEST(WindowIconTest, HistoryButtonPicturesAreFullAndMirrored) {
    for (const ToolPicture* picture : {&UndoPicture(), &RedoPicture()})
        for (std::string_view row : *picture) {
            ASSERT_EQ(row.size(), 24u);
            EXPECT_TRUE(AllFrom(row, ".0123456789abcdef")) << row;
        }
    // Row y of one picture read backwards must equal row y of the other, a left-to-right mirror.
    for (std::size_t y = 0; y < 24; ++y)
        EXPECT_EQ(std::string(UndoPicture()[y].rbegin(), UndoPicture()[y].rend()),
                  RedoPicture()[y]);
}

}  // namespace
}  // namespace tessaro
