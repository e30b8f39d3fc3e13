#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/PixelList.h"
#include "files/Adapt.h"
#include "platform/PictureLoader.h"

namespace tessaro {
namespace {

const std::string kDamaged = "Il file è danneggiato o incompleto.";
const std::string kTooLarge = "L'immagine è troppo grande.";

std::string Fixture(const std::string& name) {
    return TESSARO_SOURCE_DIR "/tests/fixtures/bmp/" + name;
}

// A fixture's text (tests/fixtures/bmp/make.sh): "WIDTH HEIGHT", then RRGGBB or "none" a pixel.
LoadedPicture Expected(const std::string& name) {
    return test::ReadPixelList(Fixture(name));
}

// The first differing pixel of two stretched icons, "" when they are equal.
std::string FirstDifference(const Image32& actual, const Image32& expected) {
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                std::ostringstream out;
                out << "(" << x << "," << y << "): " << std::hex << actual.pixel(x, y)
                    << " instead of " << expected.pixel(x, y);
                return out.str();
            }
    return "";
}

TEST(BmpLoading, EveryBmpGoesToOurReaderForBothUses) {
    // Files Qt's reader gets wrong or refuses: RLE4, 16 bits (white read as 248), the 52- and
    // 56-byte headers; and a wide, a tall and a top-down picture for the samples.
    const struct {
        const char* file;
        const char* expected;
    } cases[] = {
        {"rle4.bmp", "d4.txt"},
        {"d16-565.bmp", "d16-565.magick.txt"},
        {"d16-555.bmp", "d16-555.magick.txt"},
        {"v2-565.bmp", "v2-565.gtk.txt"},
        {"v3-alpha.bmp", "v3-alpha.gtk.txt"},
        {"wide.bmp", "wide.txt"},
        {"tall.bmp", "tall.txt"},
        {"td24.bmp", "td24.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const LoadedPicture expected = Expected(c.expected);
        const PictureLoad whole = LoadPictureFile(Fixture(c.file), PictureUse::Whole);
        ASSERT_TRUE(whole.picture) << whole.error;
        EXPECT_EQ(whole.picture->width, expected.width);
        EXPECT_EQ(whole.picture->height, expected.height);
        EXPECT_TRUE(whole.picture->pixels == expected.pixels);
        const PictureLoad samples = LoadPictureFile(Fixture(c.file), PictureUse::IconSamples);
        ASSERT_TRUE(samples.picture) << samples.error;
        EXPECT_EQ(FirstDifference(StretchToIcon(*samples.picture, kNoColour),
                                  StretchToIcon(expected, kNoColour)),
                  "");
    }
    EXPECT_EQ(LoadPictureFile(Fixture("d16-565.bmp")).picture->at(0, 0), kWhite);
}

TEST(BmpLoading, AHugeDeclaredSizeInATinyFileIsRefused) {
    // 8000 x 8000 at 24 bits, and as RLE8, with a few rows' bytes: too large to decode whole,
    // not there to sample, and runs that end long before the last row.
    QTemporaryDir dir;
    const auto write = [&](const char* name, int bits, int compression) {
        QByteArray bmp("BM");
        const auto le = [&](long long value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                bmp.append(static_cast<char>((value >> (8 * i)) & 0xFF));
        };
        const int palette = bits == 8 ? 1024 : 0;
        le(0, 4);
        le(0, 4);
        le(54 + palette, 4);
        le(40, 4);
        le(8000, 4);
        le(8000, 4);
        le(1, 2);
        le(bits, 2);
        le(compression, 4);
        for (int i = 0; i < 4; ++i)
            le(0, 4);
        le(0, 4);
        bmp.append(QByteArray(palette + 100000, '\x01'));
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bmp);
        return path.toStdString();
    };
    const std::string plain = write("plain.bmp", 24, 0);
    const std::string runs = write("runs.bmp", 8, 1);
    EXPECT_EQ(LoadPictureFile(plain, PictureUse::Whole).error, kTooLarge);
    EXPECT_EQ(LoadPictureFile(plain, PictureUse::IconSamples).error, kDamaged);
    EXPECT_EQ(LoadPictureFile(runs, PictureUse::Whole).error, kTooLarge);
    EXPECT_EQ(LoadPictureFile(runs, PictureUse::IconSamples).error, kDamaged);
}

}  // namespace
}  // namespace tessaro
