/*
 * Pins down the path helpers: splitting, existence, quote removal, filter text and the choice of
 * loader. Each function is called on its own with literal input, and only the existence test
 * touches the disk, inside a temporary folder.
 */
#include <gtest/gtest.h>

#include "core/TempFolder.h"
#include "files/OpenCommands.h"
#include "files/Paths.h"
#include "window/FileDialogSpec.h"

namespace tessaro {
namespace {

TEST(Paths, SplitPathCutsAtTheLastSlash) {
    struct Case {
        const char* path;
        // 0 gives the folder with its slash, 1 the name up to its first dot, 2 the text after its
        // last dot, 3 the whole name. Without a dot, mode 2 gives the whole name, and a dot in a
        // folder does not count.
        int mode;
        const char* part;
    } cases[] = {
        {"/dir/a.b.ico", 0, "/dir/"},
        {"/dir/a.b.ico", 1, "a"},
        {"/dir/a.b.ico", 2, "ico"},
        {"/dir/a.b.ico", 3, "a.b.ico"},
        {"file", 2, "file"},
        {"file.", 2, ""},
        {"/", 3, ""},
        {"a.ico", 0, ""},
        {"a.ico", 3, "a.ico"},
        {"C:\\dir\\x.ico", 3, "C:\\dir\\x.ico"},  // a backslash is part of the name here
        {"/d.d/name", 2, "name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitPath(c.path, c.mode), c.part) << c.path << " mode " << c.mode;
}

TEST(Paths, ExistSeesFilesAndFolders) {
    test::TempFolder folder;
    test::WriteAll(folder.file("a b \"é\".ico"), "x");
    EXPECT_TRUE(Exist(folder.file("a b \"é\".ico")));
    EXPECT_TRUE(Exist(folder.path.string()));
    EXPECT_FALSE(Exist(folder.file("missing.ico")));
    EXPECT_FALSE(Exist(""));
    EXPECT_FALSE(Exist(folder.file("a b \"é\".ico") + "/inside"));
}

TEST(Paths, QuotesComeOffOnceAtEachEnd) {
    EXPECT_EQ(Unquoted("\"/a b/c.ico\""), "/a b/c.ico");
    EXPECT_EQ(Unquoted("\"/a.ico"), "/a.ico");
    EXPECT_EQ(Unquoted("/a.ico\""), "/a.ico");
    EXPECT_EQ(Unquoted("\"\"x\"\""), "\"x\"");
    // A lone quote is both first and last character, yet it can be removed just once.
    EXPECT_EQ(Unquoted("\""), "");
}

TEST(Paths, FilterTextGivesDescriptionAndPatternPairs) {
    // The semicolon inside the first description must stay text; only the pattern half is split.
    const auto pairs = FilterPairs("Immagini (*.bmp;*.jpg)|*.bmp;*.jpg;*.jpeg|Icons|*.ico");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].description, "Immagini (*.bmp;*.jpg)");
    EXPECT_EQ(pairs[0].patterns, (std::vector<std::string>{"*.bmp", "*.jpg", "*.jpeg"}));
    EXPECT_EQ(pairs[1].patterns, (std::vector<std::string>{"*.ico"}));
    EXPECT_TRUE(FilterPairs("").empty());
    EXPECT_EQ(FilterPairs("Lonely").size(), 0u);
}

// Case is ignored and no dot is needed: "xjpeg" ends in "jpeg" and is a picture, while "x.ico "
// ends in "ico " and matches nothing.
TEST(Paths, TheLastFourCharactersChooseTheLoader) {
    struct Case {
        const char* path;
        FileKind kind;
    } cases[] = {
        {"a.ico", FileKind::Icon},         {"A.ICO", FileKind::Icon},
        {"x.JPEG", FileKind::Picture},     {"x.jpg", FileKind::Picture},
        {"x.Gif", FileKind::Picture},      {"x.bmp", FileKind::Picture},
        {"xjpeg", FileKind::Picture},      {"x.png", FileKind::Unsupported},
        {"ico", FileKind::Unsupported},    {"", FileKind::Unsupported},
        {"x.ico ", FileKind::Unsupported},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindOf(c.path), c.kind) << '"' << c.path << '"';
}

}  // namespace
}  // namespace tessaro
