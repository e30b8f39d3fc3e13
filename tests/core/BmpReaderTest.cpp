#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ImageCompare.h"
#include "TempFolder.h"
#include "common/PixelList.h"
#include "files/Adapt.h"
#include "files/BmpReader.h"
#include "files/ByteSource.h"
#include "files/LittleEndian.h"

namespace tessaro {
namespace {

using test::SameImage;

constexpr long long kLimit = 128LL * 1024 * 1024;
const std::string kDamaged = "Il file è danneggiato o incompleto.";
const std::string kTooLarge = "L'immagine è troppo grande.";

std::string FixturePath(const std::string& name) {
    return TESSARO_SOURCE_DIR "/tests/fixtures/bmp/" + name;
}

std::vector<std::uint8_t> Bytes(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture as the fixture's text gives it (tests/fixtures/bmp/make.sh): "WIDTH HEIGHT", then
// RRGGBB or "none" a pixel, row by row.
LoadedPicture Expected(const std::string& name) {
    return test::ReadPixelList(FixturePath(name));
}

PictureLoad Read(std::span<const std::uint8_t> bytes, PictureUse use = PictureUse::Whole) {
    MemoryByteSource source(bytes);
    return ReadBmp(source, use, kLimit);
}

PictureLoad ReadFixture(const std::string& name, PictureUse use = PictureUse::Whole) {
    return Read(Bytes(name), use);
}

TEST(BmpReader, ReadsEveryDepthAndHeaderAsPillowAndImageMagickDo) {
    // 61 x 37 unless named: rows padded. Pillow truncates 5- and 6-bit fields where ImageMagick,
    // GTK and we repeat their bits, hence 1 apart from Pillow and exact against the others.
    // Pillow reads neither the 52- nor the 56-byte header and misreads odd absolute runs of
    // RLE4: GTK's readings stand for its own there.
    const struct {
        const char* file;
        const char* expected;
        int tolerance;
    } cases[] = {
        {"d1.bmp", "d1.txt", 0},
        {"d4.bmp", "d4.txt", 0},
        {"d4-os2.bmp", "d4-os2.txt", 0},  // 12-byte header, 3-byte palette
        {"d8.bmp", "d8.txt", 0},
        {"d8-short.bmp", "d8-short.txt", 0},  // a palette of 5
        {"rle8.bmp", "rle8.txt", 0},
        {"rle8-16.bmp", "rle8-16.txt", 0},
        {"rle4.bmp", "rle4.gtk.txt", 0},
        {"rle4.bmp", "d4.txt", 0},
        {"d16-565.bmp", "d16-565.txt", 1},  // 124-byte header, bit fields
        {"d16-565.bmp", "d16-565.magick.txt", 0},
        {"d16-555.bmp", "d16-555.txt", 1},
        {"d16-555.bmp", "d16-555.magick.txt", 0},
        {"d16-565-40.bmp", "d16-565-40.magick.txt", 0},  // fields after a 40-byte header
        {"d16-rgb.bmp", "d16-rgb.txt", 1},               // 5-5-5 without fields
        {"d16-rgb.bmp", "d16-rgb.magick.txt", 0},
        {"v2-565.bmp", "v2-565.gtk.txt", 0},  // 52 bytes: the fields in the header
        {"d24.bmp", "d24.txt", 0},
        {"d24-os2.bmp", "d24-os2.txt", 0},
        {"v4.bmp", "v4.txt", 0},  // 108 bytes
        {"d24-v5.bmp", "d24-v5.txt", 0},
        {"td24.bmp", "td24.txt", 0},  // top-down
        {"td4.bmp", "td4.txt", 0},
        {"d32.bmp", "d32.txt", 0},                // its fourth byte is no alpha
        {"d32-alpha.bmp", "d32-alpha.txt", 0},    // alpha 0 is transparent
        {"v3-alpha.bmp", "v3-alpha.gtk.txt", 0},  // 56 bytes: alpha field in the header
        {"wide.bmp", "wide.txt", 0},              // 300 x 7
        {"tall.bmp", "tall.txt", 0},              // 5 x 250
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(test::SamePicture(ReadFixture(c.file), Expected(c.expected), c.tolerance))
            << "against " << c.expected;
    }
}

TEST(BmpReader, SixteenBitWhiteIsFullWhite) {
    for (const char* file : {"d16-565.bmp", "d16-555.bmp", "d16-rgb.bmp", "v2-565.bmp"}) {
        const PictureLoad load = ReadFixture(file);
        ASSERT_TRUE(load.picture) << file << ": " << load.error;
        EXPECT_EQ(load.picture->at(0, 0), kWhite) << file;
    }
}

TEST(BmpReader, RunLengthPicturesEqualTheirUncompressedTwins) {
    const struct {
        const char* runs;
        const char* plain;
    } cases[] = {{"rle4.bmp", "d4.bmp"}, {"rle8.bmp", "d8.bmp"}, {"rle8-16.bmp", "d4.bmp"}};
    for (const auto& c : cases) {
        const PictureLoad plain = ReadFixture(c.plain);
        ASSERT_TRUE(plain.picture) << plain.error;
        EXPECT_TRUE(test::SamePicture(ReadFixture(c.runs), *plain.picture)) << c.runs;
    }
}

// A 40-byte BMP header, bottom-up unless `height` is negative, and a palette of `colours`.
std::vector<std::uint8_t> Header(int width, int height, unsigned bits, std::uint32_t compression,
                                 const std::vector<Colour>& colours, std::size_t dataBytes) {
    std::vector<std::uint8_t> out = {'B', 'M'};
    const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(colours.size());
    Put32(out, offset + static_cast<std::uint32_t>(dataBytes));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, compression);
    Put32(out, static_cast<std::uint32_t>(dataBytes));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(colours.size()));
    Put32(out, 0);
    for (Colour c : colours) {
        const auto rgb = SplitRgb(c);
        out.insert(out.end(), {rgb[2], rgb[1], rgb[0], 0});
    }
    return out;
}

TEST(BmpReader, DecodesEveryRunLengthEscapeAndLeavesUnsetPixelsTransparent) {
    constexpr Colour R = Rgb(255, 0, 0), G = Rgb(0, 255, 0), B = Rgb(0, 0, 255), N = kNoColour;
    const std::vector<Colour> palette = {R, G, B};
    const struct {
        const char* what;
        unsigned bits;
        int height;
        std::vector<std::uint8_t> data;
        std::vector<Colour> rows;  // 5 x 3, top row first
    } cases[] = {
        {"RLE8: run, end of line, delta, absolute of 3 padded, end of bitmap",
         8,
         3,
         {2, 1, 0, 0, 0, 2, 1, 1, 0, 3, 2, 0, 1, 0, 0, 1},
         {N, B, R, G, N, N, N, N, N, N, G, G, N, N, N}},
        {"RLE8: delta to the second row's end, run cut at the row's edge",
         8,
         3,
         {0, 2, 3, 1, 9, 2, 0, 0, 5, 0, 0, 1},
         {R, R, R, R, R, N, N, N, B, B, N, N, N, N, N}},
        {"RLE4: run alternating two indexes, absolute of 3 and of 5, padded to a word",
         4,
         3,
         {5, 0x01, 0, 0, 0, 3, 0x21, 0x00, 0, 0, 0, 5, 0x01, 0x20, 0x10, 0x00, 0, 1},
         {R, G, B, R, G, B, G, R, N, N, R, G, R, G, R}},
        {"RLE8 top-down: the first row is the top one",
         8,
         -3,
         {1, 2, 0, 1},
         {B, N, N, N, N, N, N, N, N, N, N, N, N, N, N}},
        {"RLE8: the data may end once past the last row",
         8,
         3,
         {0, 0, 0, 0, 5, 1, 0, 0},
         {G, G, G, G, G, N, N, N, N, N, N, N, N, N, N}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = Header(5, c.height, c.bits, c.bits == 8 ? 1 : 2, palette, c.data.size());
        file.insert(file.end(), c.data.begin(), c.data.end());
        const LoadedPicture expected{5, 3, c.rows};
        EXPECT_TRUE(test::SamePicture(Read(file), expected));
    }
}

TEST(BmpReader, RefusesDamagedFilesAndFormatsItDoesNotRead) {
    const std::vector<std::uint8_t> d24 = Bytes("d24.bmp");
    const std::vector<std::uint8_t> rle8 = Bytes("rle8.bmp");
    const auto with32 = [](std::vector<std::uint8_t> file, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return file;
    };
    const auto with16 = [](std::vector<std::uint8_t> file, std::size_t at, unsigned value) {
        file[at] = static_cast<std::uint8_t>(value);
        file[at + 1] = static_cast<std::uint8_t>(value >> 8);
        return file;
    };
    const auto cut = [](const std::vector<std::uint8_t>& file, std::size_t bytes) {
        return std::vector<std::uint8_t>(file.begin(), file.end() - bytes);
    };
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
    } cases[] = {
        {"header of 20 bytes", with32(d24, 14, 20)},
        {"no header", std::vector<std::uint8_t>(d24.begin(), d24.begin() + 16)},
        {"JPEG inside", with32(d24, 30, 4)},
        {"PNG inside", with32(d24, 30, 5)},
        {"2 bits a pixel", with16(d24, 28, 2)},
        {"RLE8 at 24 bits", with32(d24, 30, 1)},
        {"RLE4 at 8 bits", with32(rle8, 30, 2)},
        {"width 0", with32(d24, 18, 0)},
        {"negative width", with32(d24, 18, 0xFFFFFFC3)},
        {"height 0", with32(d24, 22, 0)},
        {"height -2^31", with32(d24, 22, 0x80000000)},
        {"pixels past the end", with32(d24, 10, 100000)},
        {"pixels inside the header", with32(d24, 10, 40)},
        {"the last row cut short", cut(d24, 1)},
        {"runs cut short", cut(rle8, 40)},
        {"a red field of scattered bits", with32(Bytes("d16-565.bmp"), 54, 0xF001)},
        {"fields after a 40-byte header in the pixels' place",
         with32(Bytes("d16-565-40.bmp"), 10, 54)},
    };
    for (const auto& c : cases) {
        for (PictureUse use : {PictureUse::Whole, PictureUse::IconSamples}) {
            SCOPED_TRACE(c.what);
            const PictureLoad load = Read(c.file, use);
            EXPECT_FALSE(load.picture);
            EXPECT_EQ(load.error, kDamaged);
        }
    }
}

// Counts the bytes read through it.
struct CountingSource : MemoryByteSource {
    using MemoryByteSource::MemoryByteSource;
    bool read(std::uint64_t offset, std::span<std::uint8_t> out) override {
        taken += out.size();
        return MemoryByteSource::read(offset, out);
    }
    std::uint64_t taken = 0;
};

TEST(BmpReader, RefusesAHugeDeclaredSizeFromItsHeaders) {
    // 30000 x 30000 in a file of a few hundred bytes: too large to decode whole, and its
    // uncompressed rows are not there to sample; sampled, its runs end long before its last row.
    const struct {
        unsigned bits;
        std::uint32_t compression;
        PictureUse use;
        const std::string& error;
    } cases[] = {
        {24, 0, PictureUse::Whole, kTooLarge},
        {24, 0, PictureUse::IconSamples, kDamaged},
        {8, 1, PictureUse::Whole, kTooLarge},
        {8, 1, PictureUse::IconSamples, kDamaged},
    };
    for (const auto& c : cases) {
        const std::vector<Colour> palette(c.bits == 8 ? 256 : 0, kWhite);
        std::vector<std::uint8_t> file = Header(30000, 30000, c.bits, c.compression, palette, 0);
        file.resize(file.size() + 200, 0x11);
        CountingSource source(file);
        const PictureLoad load = ReadBmp(source, c.use, kLimit);
        EXPECT_FALSE(load.picture);
        EXPECT_EQ(load.error, c.error);
        EXPECT_LE(source.taken, 2048u) << "bytes read of " << file.size();
    }
}

TEST(BmpReader, SamplesStretchAsTheWholePictureDoes) {
    for (const char* file :
         {"wide.bmp", "tall.bmp", "td24.bmp", "d1.bmp", "d4-os2.bmp", "d16-565.bmp",
          "d32-alpha.bmp", "rle4.bmp", "rle8.bmp", "rle8-16.bmp"}) {
        SCOPED_TRACE(file);
        const PictureLoad whole = ReadFixture(file);
        const PictureLoad samples = ReadFixture(file, PictureUse::IconSamples);
        ASSERT_TRUE(whole.picture && samples.picture) << whole.error << samples.error;
        EXPECT_TRUE(SameImage(StretchToIcon(*samples.picture, kWhite),
                              StretchToIcon(*whole.picture, kWhite)));
    }
}

TEST(BmpReader, SamplesAPictureOfAnySizeFromItsRows) {
    // 1 bit a pixel in sparse files: 200000 x 100000 (2.5 GB of rows, read a row at a time for
    // the samples) and 9000000 x 2000 (rows of 1.1 MB, read a pixel at a time). White where
    // nothing was written, black at the pixel each sample on the diagonal reads and at one
    // beside a sample.
    const struct { int width, height; } cases[] = {{200000, 100000}, {9000000, 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const std::uint64_t stride = (static_cast<std::uint64_t>(c.width) + 31) / 32 * 4;
        const std::vector<std::uint8_t> head = Header(c.width, c.height, 1, 0, {kWhite, kBlack}, 0);
        test::TempFolder folder;
        const std::string path = folder.file("huge.bmp");
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::uint64_t size = head.size() + stride * static_cast<std::uint64_t>(c.height);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
        ASSERT_EQ(::pwrite(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
        const auto blacken = [&](int x, int y) {
            const std::uint64_t at = head.size() +
                                     stride * static_cast<std::uint64_t>(c.height - 1 - y) +
                                     static_cast<std::uint64_t>(x) / 8;
            std::uint8_t byte = 0;
            ASSERT_EQ(::pread(fd, &byte, 1, static_cast<off_t>(at)), 1);
            byte |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            ASSERT_EQ(::pwrite(fd, &byte, 1, static_cast<off_t>(at)), 1);
        };
        for (int i = 0; i < kIconSize; ++i)
            blacken(SampleIndex(i, c.width), SampleIndex(i, c.height));
        blacken(SampleIndex(3, c.width), SampleIndex(3, c.height) + 1);  // between samples
        blacken(SampleIndex(5, c.width) + 1, SampleIndex(5, c.height));

        DescriptorByteSource source(fd, size);
        const PictureLoad load = ReadBmp(source, PictureUse::IconSamples, kLimit);
        ASSERT_TRUE(load.picture) << load.error;
        Image32 expected(kWhite);
        for (int i = 0; i < kIconSize; ++i)
            expected.setPixel(i, i, kBlack);
        EXPECT_TRUE(SameImage(StretchToIcon(*load.picture, kNoColour), expected));
        EXPECT_EQ(ReadBmp(source, PictureUse::Whole, kLimit).error, kTooLarge);
        ::close(fd);
    }
}

// Runs are decoded straight into the samples: an 8192 x 4096 RLE8 picture of 8 KB, the row of
// the last samples one run after another of index 1 and every other row ended at once, gives
// its 32 x 32 samples and never a picture of its declared size.
TEST(BmpReader, SamplesRunsWithoutThePictureOfTheirDeclaredSize) {
    std::vector<std::uint8_t> file = Header(8192, 4096, 8, 1, {kWhite, kBlack}, 0);
    const int sampled = SampleIndex(kIconSize - 1, 4096);  // top-down
    for (int row = 0; row < 4096; ++row) {                 // bottom-up
        if (4095 - row == sampled)
            for (int x = 0; x < 8192; x += 128)
                file.insert(file.end(), {128, 1});
        file.insert(file.end(), {0, 0});  // the end of the row
    }
    file.insert(file.end(), {0, 1});  // the end of the picture
    CountingSource source(file);
    const PictureLoad load = ReadBmp(source, PictureUse::IconSamples, kLimit);
    ASSERT_TRUE(load.picture) << load.error;
    ASSERT_EQ(load.picture->pixels.size(), std::size_t{kIconPixels});
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            ASSERT_EQ(load.picture->at(x, y), y == kIconSize - 1 ? kBlack : kNoColour)
                << x << "," << y;
}

}  // namespace
}  // namespace tessaro
