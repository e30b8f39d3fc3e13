/*
 * Checks the editor's help box, the opening of a web link and the addresses built for the user
 * guide. The fixture's services record calls instead of showing anything, and they keep the
 * callback given to the opener, so a test decides later whether the address opened. Guide
 * addresses are worked out from temporary program folders and compared with what FileUrl makes of
 * the expected path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Doubles.h"
#include "core/TempFolder.h"
#include "editor/AuxiliaryCommands.h"
#include "editor/MakerAddress.h"
#include "settings/WRini.h"

namespace tessaro {
namespace {

using test::EditorFixture;

// `text` cut at every CR LF.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // The rest after the last CR LF is added even when empty: "a\r\n" gives "a" and "", so a stray
    // line end at the close of a text shows up as an extra line.
    lines.push_back(text.substr(start));
    return lines;
}

TEST(Auxiliary, HelpShowsFourLinesJoinedByCrLfInAnInformationBox) {
    EditorFixture f;
    ShowHelp(f.editor.services);

    const auto boxes = f.services.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].buttons, Services::Buttons::Ok);
    EXPECT_EQ(boxes[0].icon, Services::Icon::Information);
    EXPECT_EQ(boxes[0].title, "") << "the program's name";

    const std::vector<std::string> expected = {
        "Gli strumenti Cerchio e Quadrato possono disegnare un:",
        "cerchio\\ovale pieno o un quadrato\\rettangolo pieno",
        "premendo Control mentre si trascina la selezione.",
        "Il colore di riempimento sarà quello selezionato",
    };
    const auto lines = Lines(boxes[0].text);
    EXPECT_EQ(lines, expected);
    // Lines cuts only at the full pair, so a lone CR or LF stays inside a line and is caught here.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare CR or LF: " << line;
    ASSERT_EQ(lines.size(), 4u);
    // Each doubled backslash in the literals is one character in the text, so the second line
    // holds two.
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), '\\'), 2);
    EXPECT_FALSE(f.editor.document.Modified);
}

TEST(Auxiliary, WebLinkTellsOnlyWhenTheOpenerEndsInFailure) {
    for (const bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "the address opens" : "nothing could open it");
        EditorFixture f;
        const Image32 before = f.editor.document.picReal.image();
        OpenWebLink(f.editor.services, "file:///usr/share/tessaro/guida/index.html");

        // Looked at before the callback runs: the outcome is not known yet, so the one call made
        // is the request to open.
        EXPECT_EQ(f.services.trace(), std::vector<std::string>{"openUrl"})
            << "nothing shown while the opener runs";
        ASSERT_EQ(f.services.openers.size(), 1u);
        EXPECT_EQ(f.services.calls[0].text, "file:///usr/share/tessaro/guida/index.html")
            << "the address it was given";

        // Plays the end of the opener. Only a false result may add a box, and neither result may
        // start a second attempt or touch the document.
        f.services.openers[0](opened);
        const auto boxes = f.services.boxes();
        if (opened) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "Impossibile stabilire la comunicazione");
            EXPECT_EQ(boxes[0].icon, Services::Icon::Critical);
            EXPECT_EQ(boxes[0].buttons, Services::Buttons::Ok);
            EXPECT_EQ(boxes[0].title, "");
        }
        EXPECT_EQ(f.services.openers.size(), 1u) << "one attempt";
        EXPECT_FALSE(f.editor.document.Modified);
        EXPECT_EQ(f.editor.document.picReal.image().pixels(), before.pixels());
        EXPECT_TRUE(f.editor.history.UndoList.empty());
    }
}

// Encoding works on UTF-8 bytes, not characters: "à" is C3 A0 and becomes %C3%A0. A literal
// percent sign becomes %25, so it cannot be read as the start of an escape.
TEST(Auxiliary, FileUrlsEncodeEveryByteButSlashesAndUnreservedCharacters) {
    const struct {
        std::string path;
        std::string url;
    } cases[] = {
        {"/usr/share/tessaro/guida/index.html", "file:///usr/share/tessaro/guida/index.html"},
        {"/home/Anna Rossi/Città/guida.html", "file:///home/Anna%20Rossi/Citt%C3%A0/guida.html"},
        {"/a-b_c~d.e/AZaz09", "file:///a-b_c~d.e/AZaz09"},
        {"/100%/#?;&+=@:[]'\"\\", "file:///100%25/%23%3F%3B%26%2B%3D%40%3A%5B%5D%27%22%5C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileUrl(c.path), c.url);
}

// The guide the program opens: the source tree's beside a build folder, the installed one
// beside any other program folder; the build's own address, when it set one, everywhere.
TEST(Auxiliary, TheWebAddressIsTheUserGuideTheOptionsRuleChooses) {
    test::TempFolder folder;
    // An address set by the build wins for any folder, so the rules tested below do not apply
    // then.
    if (*TESSARO_WEB_ADDRESS) {
        EXPECT_EQ(MakerWebAddressFor(folder.path.string()), TESSARO_WEB_ADDRESS);
        return;
    }
    // The space and the accented letter in the folder names make the installed address depend on
    // correct encoding.
    const std::filesystem::path build = folder.path / "build folder";
    const std::filesystem::path bin = folder.path / "prefix è" / "bin";
    std::filesystem::create_directories(build);
    std::filesystem::create_directories(bin);
    // This file alone marks the folder as a build folder; `bin` gets none and so takes the
    // installed path. The temporary stream is closed at the end of the statement, before the
    // lookup.
    std::ofstream(build / kBuildFolderMarker) << "marker";

    const std::string source = std::string(TESSARO_SOURCE_DIR) + "/docs/guida/index.html";
    EXPECT_TRUE(std::filesystem::is_regular_file(source));
    EXPECT_EQ(MakerWebAddressFor(build.string()), FileUrl(source));
    // Nothing is created under share, so the installed address must come from the folder's
    // position alone: the parent of `bin`, then share/tessaro/guida.
    EXPECT_EQ(MakerWebAddressFor(bin.string()),
              FileUrl((folder.path / "prefix è/share/tessaro/guida/index.html").string()));
    // With a trailing slash, the parent of a std::filesystem path "x/bin/" is "x/bin" and not "x",
    // so this form needs its own check.
    EXPECT_EQ(MakerWebAddressFor(bin.string() + "/"), MakerWebAddressFor(bin.string()));
}

}  // namespace
}  // namespace tessaro
