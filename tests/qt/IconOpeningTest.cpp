#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/OpenCommands.h"
#include "platform/PictureLoader.h"
#include "qt/TestWindow.h"

// Icon files through the picture loader and the open command, as other programs write them
// and under any name.
namespace tessaro {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

const fs::path kIcons = fs::path(TESSARO_SOURCE_DIR) / "tests/fixtures/ico";

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// A fresh folder, named by its bytes.
struct Folder {
    QTemporaryDir dir;
    ~Folder() { fs::remove_all(path()); }  // QTemporaryDir cannot remove such names
    fs::path path() const { return fs::path(QFile::encodeName(dir.path()).toStdString()); }
};

// Names whose bytes are no UTF-8: Latin-1 "è", a lone continuation byte, an overlong "/".
TEST(IconOpening, AnIconOpensUnderANameThatIsNotUtf8) {
    const fs::path source = kIcons / "d8-32.ico";
    const PictureLoad expected = LoadPictureFile(source.string());
    ASSERT_TRUE(expected.picture) << expected.error;
    Folder folder;
    for (const char* leaf : {"icona\xE8.ico", "\x80\xBF.ico",
                             "a\xC0\xAF"
                             "b.ico"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(leaf)));
        const std::string name = (folder.path() / leaf).string();
        WriteBytes(name, ReadBytes(source));
        ASSERT_TRUE(fs::is_regular_file(name));

        const PictureLoad load = LoadPictureFile(name);
        ASSERT_TRUE(load.picture) << load.error;
        EXPECT_EQ(load.picture->pixels, expected.picture->pixels);

        test::TestWindow w;
        std::string opened = name;
        CaricaIcona(w->editor(), opened);
        EXPECT_EQ(w->editor().FileName, name);
        const Colour background = w->editor().settings.TransparentColor;
        int wrong = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const Colour want = expected.picture->at(x, y);
                const Colour got = w->editor().picReal.pixel(x, y);
                if (got != (want == kNoColour ? background : want) && wrong++ < 5)
                    ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << got;
            }
    }
}

// What the name reaches decides the message, whatever its bytes.
TEST(IconOpening, NamesThatReachNoFileSayWhy) {
    Folder folder;
    const fs::path base = folder.path();
    fs::create_directory(base / "cartella\xE8");
    WriteBytes(base / "vuota\xE8.ico", {});
    WriteBytes(base / "file\xE8", {'x'});
    const struct {
        fs::path name;
        const char* error;
    } cases[] = {
        {base / "assente\xE8.ico", "Il file non esiste."},
        {base / "file\xE8" / "dentro.ico", "Il file non esiste."},
        {base / "cartella\xE8", "Impossibile leggere il file."},
        {base / "vuota\xE8.ico", "Il file è vuoto."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureLoad load = LoadPictureFile(c.name.string());
        EXPECT_FALSE(load.picture);
        EXPECT_EQ(load.error, c.error);
    }
}

// Icons with the AND mask left out (common in favicons) or cut by the end of the file open
// through the loader as the core decodes them.
TEST(IconOpening, IconsWithAMissingOrCutMaskOpen) {
    for (const char* file : {"nomask-32.ico", "cutmask-24.ico"}) {
        SCOPED_TRACE(file);
        const PictureLoad load = LoadPictureFile((kIcons / file).string());
        ASSERT_TRUE(load.picture) << load.error;
        EXPECT_EQ(load.picture->width, 32);
        EXPECT_EQ(load.picture->height, 32);
    }
}

}  // namespace
}  // namespace tessaro
