#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/IcoCodec.h"
#include "files/OpenCommands.h"
#include "platform/PictureLoader.h"
#include "qt/TestWindow.h"

// Icon files through the picture loader and the open command, as other programs write them
// and under any name.
namespace tessaro {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const fs::path kIcons = fs::path(TESSARO_SOURCE_DIR) / "tests/fixtures/ico";

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    return Bytes(bytes.begin(), bytes.end());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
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
        CaricaIcona(w->editor().file(), opened);
        EXPECT_EQ(w->editor().document.FileName, name);
        const Colour background = w->editor().settings.TransparentColor;
        int wrong = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const Colour want = expected.picture->at(x, y);
                const Colour got = w->editor().document.picReal.pixel(x, y);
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
        const IcoDecoding decoded = DecodeIco(ReadBytes(kIcons / file));
        ASSERT_TRUE(decoded.picture) << decoded.error;
        EXPECT_EQ(load.picture->width, 32);
        EXPECT_EQ(load.picture->height, 32);
        EXPECT_EQ(load.picture->pixels, decoded.picture->pixels);
    }
}

// PNG's CRC-32 of `bytes`.
std::uint32_t Crc(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}
QByteArray BigEndian(std::uint32_t v) {
    const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}
QByteArray LittleEndian(std::uint32_t v, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char(v >> (8 * i)));
    return out;
}
QByteArray Chunk(const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type) + data;
    return BigEndian(static_cast<std::uint32_t>(data.size())) + typed + BigEndian(Crc(typed));
}

// A PNG of width x height, RGBA at 8 bits, not interlaced, every pixel (10, 20, 30, 255); its
// image data is the filtered rows followed by `extra` zero bytes, in one zlib stream.
QByteArray Png(std::uint32_t width, std::uint32_t height, qsizetype extra = 0) {
    const QByteArray ihdr = BigEndian(width) + BigEndian(height) + QByteArray("\x08\x06\0\0\0", 5);
    QByteArray rows;
    if (std::uint64_t{width} * height <= 256 * 256) {
        const QByteArray row = QByteArray(1, 0) + QByteArray("\x0A\x14\x1E\xFF", 4).repeated(width);
        rows = row.repeated(height);
    }
    rows.append(QByteArray(extra, 0));
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + Chunk("IHDR", ihdr) +
           Chunk("IDAT", qCompress(rows, 9).mid(4)) + Chunk("IEND", {});
}

// The width the IHDR of `png` declares.
std::uint32_t PngSide(const QByteArray& png) {
    std::uint32_t v = 0;
    for (int i = 16; i < 20; ++i)
        v = v << 8 | static_cast<std::uint8_t>(png[i]);
    return v;
}

// An icon file of one 32 x 32 entry holding `png`.
QByteArray IconOf(const QByteArray& png) {
    return LittleEndian(0, 2) + LittleEndian(1, 2) + LittleEndian(1, 2) +
           QByteArray("\x20\x20\0\0", 4) + LittleEndian(1, 2) + LittleEndian(32, 2) +
           LittleEndian(static_cast<std::uint32_t>(png.size()), 4) + LittleEndian(22, 4) + png;
}

// An interlaced PNG entry inflates to more than its plain rows and opens.
TEST(IconOpening, AnInterlacedPngEntryOpens) {
    const PictureLoad load = LoadPictureFile((kIcons / "pngi-256.ico").string());
    ASSERT_TRUE(load.picture) << load.error;
    EXPECT_EQ(load.picture->width, 256);
    EXPECT_EQ(load.picture->height, 256);
}

// A PNG entry whose stream inflates far beyond the rows its IHDR declares is refused before
// Qt inflates it all; so is one that declares a huge size.
TEST(IconOpening, APngEntryIsRefusedBeforeItInflatesBeyondItsSize) {
    const struct {
        const char* name;
        QByteArray png;
        const char* error;  // "" when it opens
    } cases[] = {
        {"exactly its rows", Png(32, 32), ""},
        {"its rows and 16 MiB more", Png(32, 32, 16 << 20), "L'immagine è troppo grande."},
        {"its rows and 1 KiB more, as a writer may pad", Png(32, 32, 1024), ""},
        {"256 x 256, exactly its rows", Png(256, 256), ""},
        {"256 x 256, its rows and 1 MiB more", Png(256, 256, 1 << 20),
         "L'immagine è troppo grande."},
        {"declaring 65536 x 32768", Png(65536, 32768),
         "L'icona è troppo grande: il massimo è 256 x 256 pixel."},
    };
    Folder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path name = folder.path() / "png.ico";
        const QByteArray icon = IconOf(c.png);
        WriteBytes(name, Bytes(icon.begin(), icon.end()));
        const PictureLoad load = LoadPictureFile(name.string());
        EXPECT_EQ(load.error, c.error);
        if (*c.error != 0) continue;
        ASSERT_TRUE(load.picture);
        const int side = static_cast<int>(PngSide(c.png));
        EXPECT_EQ(load.picture->width, side);
        EXPECT_EQ(load.picture->at(side - 1, side - 1), Rgb(10, 20, 30));
    }
}

}  // namespace
}  // namespace tessaro
