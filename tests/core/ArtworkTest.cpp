/*
 * Checks the built-in cursors and tool pictures, which are stored as rows of characters, and the
 * lookup of cursors by name. The shape tests walk EveryCursor, which joins the tool table's
 * cursors with those of AllCursors, while the name and lookup tests compare AllCursors with
 * kCursorCases entry by entry. A cursor added to AllCursors therefore needs a case at the same
 * position.
 */
#include "artwork/Artwork.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/ToolTable.h"

namespace tessaro {
namespace {

// An empty row passes this check, so the callers test the row's length separately.
bool AllFrom(std::string_view row, std::string_view allowed) {
    return row.find_first_not_of(allowed) == std::string_view::npos;
}

// The tools' cursors, in the tool table's order, then the others.
std::vector<const CursorArt*> EveryCursor() {
    // The list holds addresses, not copies, so AllCursors has to return storage that outlives this
    // call.
    std::vector<const CursorArt*> cursors;
    for (const ToolRow& tool : kToolTable)
        cursors.push_back(tool.cursor);
    for (const CursorArt& cursor : AllCursors())
        cursors.push_back(&cursor);
    return cursors;
}

TEST(ArtworkTest, CursorsAreFullGridsOfAllowedPixels) {
    for (const CursorArt* art : EveryCursor()) {
        const CursorArt& cursor = *art;
        SCOPED_TRACE(std::string(cursor.name));
        for (std::string_view row : cursor.rows) {
            EXPECT_EQ(row.size(), 32u);
            EXPECT_TRUE(AllFrom(row, ".#ox")) << row;
        }
    }
}

// The hotspot must fall on a pixel other than '.', the blank one. The range checks are ASSERTs
// because the lines after them use the hotspot as an index; the first bad cursor ends the test.
TEST(ArtworkTest, HotspotLiesOnADrawnPixel) {
    for (const CursorArt* art : EveryCursor()) {
        const CursorArt& cursor = *art;
        SCOPED_TRACE(std::string(cursor.name));
        ASSERT_GE(cursor.hotX, 0);
        ASSERT_LT(cursor.hotX, 32);
        ASSERT_GE(cursor.hotY, 0);
        ASSERT_LT(cursor.hotY, 32);
        const std::string_view row = cursor.rows[cursor.hotY];
        ASSERT_LT(static_cast<std::size_t>(cursor.hotX), row.size());
        EXPECT_NE(row[cursor.hotX], '.');
    }
}

struct CursorCase {
    std::string_view name;
    std::string_view asked;  // as the program asks for it
    int hotX;
    int hotY;
};

// The cursors besides the tools' (whose names and hotspots the tool table's test holds), in
// the order AllCursors gives them.
constexpr CursorCase kCursorCases[] = {
    {"POINT", "Point", 8, 23},
    {"INDICE", "Indice", 8, 4},
};

TEST(ArtworkTest, CursorsHaveTheirNamesAndHotspotsInOrder) {
    const auto& cursors = AllCursors();
    // Stops the test on a different count, since the loop indexes kCursorCases by the position in
    // AllCursors.
    ASSERT_EQ(std::size(kCursorCases), cursors.size());
    for (std::size_t i = 0; i < cursors.size(); ++i) {
        const CursorCase& expected = kCursorCases[i];
        SCOPED_TRACE(std::string(expected.name));
        EXPECT_EQ(cursors[i].name, expected.name);
        EXPECT_EQ(cursors[i].hotX, expected.hotX);
        EXPECT_EQ(cursors[i].hotY, expected.hotY);
    }
    // Every cursor, a tool's or another, has a name of its own, in upper case.
    std::set<std::string_view> names;
    for (const CursorArt* cursor : EveryCursor()) {
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE(names.insert(cursor->name).second) << cursor->name;
        EXPECT_FALSE(cursor->name.empty());
        EXPECT_EQ(cursor->name.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string_view::npos)
            << cursor->name;
    }
}

// Looks up each cursor in three spellings, such as Point, POINT and point. The result is compared
// by address, so FindCursor must return the entry of AllCursors itself and not an equal copy.
TEST(ArtworkTest, FindCursorIgnoresCase) {
    const auto& cursors = AllCursors();
    ASSERT_EQ(std::size(kCursorCases), cursors.size()) << "a case for each cursor";
    for (std::size_t i = 0; i < cursors.size(); ++i) {
        const CursorCase& expected = kCursorCases[i];
        SCOPED_TRACE(std::string(expected.name));
        std::string lower(expected.name);
        // This arithmetic holds only for capitals: 'P' is 80 and becomes 80 - 65 + 97 = 112, 'p'.
        // A case name with a digit or a space would turn into a wrong spelling.
        for (char& c : lower)
            c = static_cast<char>(c - 'A' + 'a');
        EXPECT_EQ(FindCursor(expected.asked), &cursors[i]);
        EXPECT_EQ(FindCursor(expected.name), &cursors[i]);
        EXPECT_EQ(FindCursor(lower), &cursors[i]);
    }
}

// The last two names are one letter short of Matita and one letter too long, so a lookup that
// accepts a prefix in either direction fails here.
TEST(ArtworkTest, FindCursorReturnsNullForUnknownNames) {
    EXPECT_EQ(FindCursor(""), nullptr);
    EXPECT_EQ(FindCursor("Pennello"), nullptr);
    EXPECT_EQ(FindCursor("Matit"), nullptr);
    EXPECT_EQ(FindCursor("Matitaa"), nullptr);
}

// Each row must be 24 characters of '.' or a lower-case hexadecimal digit. A picture made only of
// dots has the right shape but would be invisible, so drawn has to become true in at least one
// row.
TEST(ArtworkTest, ToolPicturesAreFullGridsAndNotEmpty) {
    for (const ToolRow& tool : kToolTable) {
        SCOPED_TRACE(std::string(tool.tooltip));
        bool drawn = false;
        for (std::string_view row : *tool.picture) {
            EXPECT_EQ(row.size(), 24u);
            EXPECT_TRUE(AllFrom(row, ".0123456789abcdef")) << row;
            drawn = drawn || row.find_first_not_of('.') != std::string_view::npos;
        }
        EXPECT_TRUE(drawn);
    }
}

}  // namespace
}  // namespace tessaro
