#include <gtest/gtest.h>

#include "core/Doubles.h"
#include "core/TempFolder.h"
#include "editor/NewIcon.h"
#include "files/IcoCodec.h"
#include "files/OpenCommands.h"
#include "files/SaveCommands.h"
#include "history/History.h"
#include "history/ImageOperations.h"

// The images of an opened icon that the editor does not edit belong to its file: they follow
// `FileName`, not the history.
namespace tessaro {
namespace {

using Answer = Services::Answer;
using Dialog = test::ScriptedServices::DialogAnswer;

LoadedPicture Square(Colour colour) {
    return {32, 32, std::vector<Colour>(32 * 32, colour)};
}

// Other images as a decoder gives them: one entry whose data is `tag`.
KeptImages Others(std::uint8_t tag) {
    KeptImages kept;
    kept.entries.push_back({{16, 16, 0, 0, 1, 0, 32, 0, 1, 0, 0, 0}, {tag}});
    kept.editedAt = 1;
    return kept;
}

struct Keeping : test::EditorFixture {
    test::TempFolder folder;

    Keeping() { StartHistory(editor.edit()); }
    // An icon at `name` whose other images are `others`, opened.
    std::string open(const std::string& leaf, KeptImages others, Colour colour = kBlack) {
        std::string name = folder.file(leaf);
        test::WriteAll(name, "the file as it was");
        services.pictures[name] = {Square(colour), "", std::move(others)};
        CaricaIcona(editor.file(), name);
        return name;
    }
    const KeptImages& kept() const { return editor.document.keptImages; }
};

TEST(KeptImages, FollowTheFileNameAndNotTheHistory) {
    Keeping k;
    const std::string a = k.open("a.ico", Others(1));
    ASSERT_EQ(k.kept().entries.size(), 1u);
    EXPECT_EQ(k.kept().entries[0].bytes, std::vector<std::uint8_t>{1});
    EXPECT_EQ(k.kept().source, a);

    k.editor.document.picReal.image().setPixel(3, 3, kWhite);
    CommitEdit(k.editor.edit());
    RunImageOperation(k.editor.edit(), kFlipHorizontal);
    ShiftCommand(k.editor.edit(), Shift::Left);
    Undo(k.editor.edit());
    Undo(k.editor.edit());
    Redo(k.editor.edit());
    ASSERT_EQ(k.kept().entries.size(), 1u) << "undo, redo and the image commands left them";
    EXPECT_EQ(k.kept().entries[0].bytes, std::vector<std::uint8_t>{1});

    // A failed open gives the old name back with the old images.
    k.services.answers.push_back(Answer::No);  // the guard: the change is not kept
    std::string bad = k.folder.file("rotta.ico");
    CaricaIcona(k.editor.file(), bad);
    EXPECT_EQ(k.editor.document.FileName, a);
    ASSERT_EQ(k.kept().entries.size(), 1u);
    EXPECT_EQ(k.kept().entries[0].bytes, std::vector<std::uint8_t>{1});

    k.open("b.ico", Others(2));
    ASSERT_EQ(k.kept().entries.size(), 1u);
    EXPECT_EQ(k.kept().entries[0].bytes, std::vector<std::uint8_t>{2}) << "another icon's";

    std::string picture = k.folder.file("foto.bmp");
    k.services.pictures[picture] = {Square(kWhite), "", {}};
    CaricaImmagine(k.editor.file(), picture);
    EXPECT_TRUE(k.kept().entries.empty()) << "an adapted picture keeps none";

    k.open("c.ico", Others(3));
    NewIcon(k.editor.file());
    EXPECT_TRUE(k.kept().entries.empty()) << "a new icon keeps none";
    EXPECT_EQ(k.kept().source, "");
}

TEST(KeptImages, AnIconSaveWritesThemAroundTheImageAndABitmapSaveAlone) {
    Keeping k;
    const std::string a = k.open("a.ico", Others(7), kWhite);
    std::string target = k.folder.file("copia.ico");
    ASSERT_TRUE(Salva(k.editor.save(), target, 1));
    const std::string icon = test::ReadAll(target);
    const std::vector<std::uint8_t> bytes(icon.begin(), icon.end());
    EXPECT_EQ(bytes,
              EncodeIco(k.editor.document.picReal.image(), k.settings.TransparentColor, Others(7)));
    EXPECT_EQ(bytes[4], 2) << "two entries";

    std::string bitmap = k.folder.file("copia.bmp");
    ASSERT_TRUE(Salva(k.editor.save(), bitmap, 2));
    EXPECT_EQ(test::ReadAll(bitmap).size(), 54u + 32 * 32 * 3) << "the bitmap holds 32 x 32 alone";
}

// A file whose other images could not be kept: a save over it asks first, a save elsewhere
// does not, and once the file holds only the edited image nothing more is asked.
TEST(KeptImages, ASaveOverAFileWhoseImagesCouldNotBeKeptAsksFirst) {
    Keeping k;
    KeptImages lost;
    lost.incomplete = true;
    const std::string a = k.open("a b.ico", lost);
    k.editor.document.picReal.image().setPixel(0, 0, kWhite);
    CommitEdit(k.editor.edit());

    k.services.answers.push_back(Answer::No);
    EXPECT_EQ(SaveCommand(k.editor.save()), SaveResult::Failed);
    EXPECT_EQ(test::ReadAll(a), "the file as it was");
    EXPECT_TRUE(k.editor.document.Modified);
    const auto boxes = k.services.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Il file contiene altre immagini che Tessaro non può conservare. Sovrascriverlo con "
              "la sola immagine di 32 x 32 pixel?");
    EXPECT_EQ(boxes[0].title, "Tessaro");
    EXPECT_EQ(boxes[0].icon, Services::Icon::Warning);
    EXPECT_EQ(boxes[0].buttons, Services::Buttons::YesNo);

    // The same file by another path, through Save As.
    k.services.dialogAnswers.push_back({k.folder.file(".") + "/a b.ico", 1});
    k.services.answers.push_back(Answer::No);
    EXPECT_NE(SaveAsCommand(k.editor.save()), SaveResult::Saved);
    EXPECT_EQ(k.services.boxes().size(), 2u);

    k.services.dialogAnswers.push_back({k.folder.file("altro.ico"), 1});
    EXPECT_EQ(SaveAsCommand(k.editor.save()), SaveResult::Saved);
    EXPECT_EQ(k.services.boxes().size(), 2u) << "another file is no loss";

    std::string back = a;
    k.services.answers.push_back(Answer::Yes);
    ASSERT_TRUE(Salva(k.editor.save(), back, 1));
    EXPECT_EQ(k.services.boxes().size(), 3u);
    EXPECT_NE(test::ReadAll(a), "the file as it was");
    ASSERT_TRUE(Salva(k.editor.save(), back, 1));
    EXPECT_EQ(k.services.boxes().size(), 3u) << "the file holds all there is now";
}

}  // namespace
}  // namespace tessaro
