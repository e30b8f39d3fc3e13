#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Doubles.h"
#include "editor/AuxiliaryCommands.h"

namespace tessaro {
namespace {

using test::EditorFixture;

// `text` cut at every CR LF.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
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
    for (const std::string& line : lines)
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare CR or LF: " << line;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), '\\'), 2);
    EXPECT_FALSE(f.editor.document.Modified);
}

TEST(Auxiliary, WebLinkOpensTheAddressAndTellsWhenNoBrowserCan) {
    const struct {
        bool browserOpens;
        std::vector<std::string> trace;
    } cases[] = {
        {true, {"openUrl"}},
        {false, {"openUrl", "messageBox"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.browserOpens ? "the browser opens" : "no browser");
        EditorFixture f;
        f.services.browserOpens = c.browserOpens;
        const Image32 before = f.editor.document.picReal.image();
        OpenWebLink(f.editor.services);

        EXPECT_EQ(f.services.trace(), c.trace);
        ASSERT_FALSE(f.services.calls.empty());
        EXPECT_EQ(f.services.calls[0].text, "https://tessaro.example/");
        EXPECT_EQ(f.services.calls[0].text, kMakerWebAddress) << "the address panel 5 shows";
        if (!c.browserOpens) {
            const auto box = f.services.calls.back();
            EXPECT_EQ(box.text, "Impossibile stabilire la comunicazione");
            EXPECT_EQ(box.icon, Services::Icon::Critical);
            EXPECT_EQ(box.buttons, Services::Buttons::Ok);
            EXPECT_EQ(box.title, "");
        }
        EXPECT_FALSE(f.editor.document.Modified);
        EXPECT_EQ(f.editor.document.picReal.image().pixels(), before.pixels());
        EXPECT_TRUE(f.editor.history.UndoList.empty());
    }
}

}  // namespace
}  // namespace tessaro
