#include <gtest/gtest.h>

#include <string>

#include "artwork/Artwork.h"

namespace tessaro {
namespace {

bool AllFrom(std::string_view row, std::string_view allowed) {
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

TEST(WindowIconTest, HistoryButtonPicturesAreFullAndMirrored) {
    for (const ToolPicture* picture : {&UndoPicture(), &RedoPicture()})
        for (std::string_view row : *picture) {
            ASSERT_EQ(row.size(), 24u);
            EXPECT_TRUE(AllFrom(row, ".0123456789abcdef")) << row;
        }
    for (std::size_t y = 0; y < 24; ++y)
        EXPECT_EQ(std::string(UndoPicture()[y].rbegin(), UndoPicture()[y].rend()),
                  RedoPicture()[y]);
}

}  // namespace
}  // namespace tessaro
