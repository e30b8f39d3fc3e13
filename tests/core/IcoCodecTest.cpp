/*
 * Checks the icon encoder and decoder and the 24-bit bitmap encoder on files held in memory. Small
 * builders make the bitmap header, palette, directory and PNG entries, and operator+ joins the
 * parts in file order: header, palette, colour rows, mask rows. The decoder tests compare the
 * outcome of DecodeIco, which is a picture, raw PNG data or an error text; the encoder tests read
 * single fields back at fixed offsets. The builders accept false values without complaint, so the
 * same ones serve for sound and for malformed files.
 */
#include "files/IcoCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ImageCompare.h"
#include "files/BmpCodec.h"

namespace tessaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr Colour T = kNoColour;  // a transparent pixel of a loaded picture
// Red, green and blue parts differ within this colour and the next, so channels stored in the
// wrong order show up as a wrong colour.
constexpr Colour kRed = Rgb(200, 30, 40);
constexpr Colour kGreen = Rgb(10, 200, 60);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kKey = Rgb(85, 106, 142);  // the default transparent colour

// These texts are compared letter for letter with the decoder's error, so a change of wording
// there has to be made here too.
constexpr char kNotAnIcon[] = "Il file non è un'icona valida.";
constexpr char kDamaged[] = "Il file è danneggiato o incompleto.";
constexpr char kUnsupported[] = "Il formato di questa icona non è supportato.";
constexpr char kTooLarge[] = "L'icona è troppo grande: il massimo è 256 x 256 pixel.";

// Low byte first: 0x34, 0x12 reads as 0x1234. The at() calls throw past the end, so a file that is
// too short fails the test instead of being read outside its bounds.
unsigned U16(const Bytes& b, std::size_t at) {
    return b.at(at) | (b.at(at + 1) << 8);
}
// The low half comes first, so the bytes 54, 0, 0, 0 read as 54.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return U16(b, at) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}
// The conversions drop the higher bits, so 300 is appended as 0x2C, 0x01.
void Put16(Bytes& b, unsigned v) {
    b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// The left operand is taken by value, extended and returned, so the named parts used in the tables
// stay unchanged and can be used in several cases.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A BITMAPINFOHEADER of `headerSize` bytes (zeros after the first 40); `biHeight` as stored,
// i.e. twice the image height for an icon.
struct Dib {
    // Signed like the field in the file, because the tests also store -1 as a width and -2 as a
    // height. Header casts both to unsigned, which keeps their bit pattern.
    std::int32_t width;
    std::int32_t biHeight;
    unsigned bitCount;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t headerSize = 40;
};
Bytes Header(const Dib& d) {
    Bytes b;
    Put32(b, d.headerSize);
    Put32(b, static_cast<std::uint32_t>(d.width));
    Put32(b, static_cast<std::uint32_t>(d.biHeight));
    Put16(b, 1);
    Put16(b, d.bitCount);
    Put32(b, d.compression);
    // Twenty bytes are written by now and these five fields bring them to 40. The fourth, index 3,
    // is the number of colours used, at offset 32; the others stay 0.
    for (int i = 0; i < 5; ++i)
        Put32(b, i == 3 ? d.coloursUsed : 0);
    // A declared size of 12 still yields 40 bytes, so that case differs from a normal header in
    // the size field alone. A declared 108 adds 68 zero bytes, and the palette then starts after
    // them.
    b.resize(d.headerSize < 40 ? 40 : d.headerSize);
    return b;
}
// Palette entries as a file holds them: blue, green, red, 0.
Bytes Palette(std::initializer_list<Colour> colours) {
    Bytes b;
    for (Colour c : colours) {
        // The parts come as red, green, blue, so index 2 is the blue that the file wants first.
        const auto rgb = SplitRgb(c);
        b.insert(b.end(), {rgb[2], rgb[1], rgb[0], 0});
    }
    return b;
}

// One image of a file to be built. Width, height and bitCount go into the directory as given and
// need not agree with the bitmap header inside data, so a test can show which of the two the
// decoder goes by.
struct Entry {
    int width;  // directory values
    int height;
    unsigned bitCount;
    Bytes data;
    std::optional<std::uint32_t> size = std::nullopt;  // bytes in resource, when not data.size()
    // When empty, IcoFile fills in the place where the data really starts; a value here replaces
    // it in the directory only and moves no data.
    std::optional<std::uint32_t> offset = std::nullopt;
};
// An icon file: header, directory, then the entries' data in order.
Bytes IcoFile(const std::vector<Entry>& entries) {
    Bytes b;
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, static_cast<unsigned>(entries.size()));
    // The data begins after the 6-byte header and 16 bytes for each entry: with two entries, at
    // 38.
    std::uint32_t at = 6 + 16 * static_cast<std::uint32_t>(entries.size());
    for (const Entry& e : entries) {
        // Each size has a single byte, so 256 cannot be written and is given as 0. The two zeros
        // after them are the colour count and a reserved byte.
        b.insert(b.end(), {std::uint8_t(e.width), std::uint8_t(e.height), 0, 0});
        Put16(b, 1);
        Put16(b, e.bitCount);
        Put32(b, e.size.value_or(static_cast<std::uint32_t>(e.data.size())));
        Put32(b, e.offset.value_or(at));
        // Advances by the real length even when e.size claims another, so a false size in one
        // entry does not shift the offsets of those after it.
        at += static_cast<std::uint32_t>(e.data.size());
    }
    for (const Entry& e : entries)
        b = b + e.data;
    return b;
}
// Wraps one image in a directory that says 32 x 32 and bit count 0 whatever the data holds.
Bytes IcoFile(Bytes data) {
    return IcoFile({Entry{32, 32, 0, std::move(data)}});
}

// A PNG entry: signature and IHDR of width x height, RGBA 8 bits; nothing else matters to us.
Bytes PngEntry(std::uint32_t width, std::uint32_t height) {
    // After the 8-byte signature come the chunk length 13, high byte first, and the chunk type at
    // indexes 12 to 15.
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the high byte first, the reverse of the icon format, so Put32 cannot
    // be used.
    for (std::uint32_t v : {width, height})
        b.insert(b.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8),
                           std::uint8_t(v)});
    // Depth 8, colour type 6 for RGBA, and three zero method bytes. The last four fill the
    // checksum field with the same bytes for any size, so the entry suits only code that does not
    // verify it.
    b.insert(b.end(), {8, 6, 0, 0, 0, 0x12, 0x34, 0x56, 0x78});
    b.insert(b.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
    return b;
}

// A 1 x 1 entry of `colour` at `bitCount` bits per pixel, to see which entry was chosen.
Bytes OneColourEntry(unsigned bitCount, Colour colour) {
    const auto rgb = SplitRgb(colour);
    // A row of one mask bit, padded to 4 bytes; 0 leaves the pixel opaque.
    const Bytes mask = {0, 0, 0, 0};
    switch (bitCount) {
        case 24:
            // The stored height 2 stands for one row. Its three colour bytes are followed by one
            // byte of padding to reach a multiple of 4.
            return Header({1, 2, 24}) + Bytes{rgb[2], rgb[1], rgb[0], 0} + mask;
        case 32:
            return Header({1, 2, 32}) + Bytes{rgb[2], rgb[1], rgb[0], 255} + mask;
        default:
            // The palette has a single entry, so a row of zeros selects it whether an index takes
            // 1, 4 or 8 bits.
            return Header({1, 2, bitCount, 0, 1}) + Palette({colour}) + Bytes{0, 0, 0, 0} + mask;
    }
}

std::string Describe(const IcoDecoding& d) {
    std::ostringstream s;
    // Lists whatever is present, so a result that wrongly holds both a picture and an error shows
    // as such in the failure text.
    if (d.picture) s << "picture " << d.picture->width << "x" << d.picture->height << " ";
    if (!d.png.empty()) s << "png of " << d.png.size() << " bytes ";
    s << "error \"" << d.error << "\"";
    return s.str();
}

// A 32 x 32 image whose pixel colours depend on x and y; kKey where `keyed` says.
Image32 Pattern(bool (*keyed)(int, int)) {
    Image32 image;
    // No unkeyed pixel can equal kKey by accident: red is always a multiple of 8 here, and the red
    // of kKey is 85. The largest coordinate, 31, gives 248 and 7, so the parts stay within a byte.
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            image.setPixel(x, y, keyed(x, y) ? kKey : Rgb(8 * x, 255 - 8 * y, (x * y) % 256));
    return image;
}

TEST(IcoCodec, EncodedIconsDecodeToTheSamePixelsWithTheirTransparency) {
    // An image of only two colours, each of which takes a turn as the transparent one. Black is
    // the harder turn, because a transparent pixel is stored as 0, 0, 0, 0 and differs from opaque
    // black only in its alpha and mask bit.
    Image32 blackAndWhite;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            blackAndWhite.setPixel(x, y, (x + 2 * y) % 3 == 0 ? kBlack : kWhite);
    // In the all transparent case every alpha is 0, which makes the decoder go by the mask. The
    // case therefore passes only if the encoder writes the mask as well as the alpha.
    const struct {
        const char* name;
        Image32 image;
        Colour transparent;
    } cases[] = {
        {"all transparent", Image32(kKey), kKey},
        {"no transparent pixel", Pattern([](int, int) { return false; }), kKey},
        {"scattered transparency", Pattern([](int x, int y) { return (7 * x + 3 * y) % 5 == 0; }),
         kKey},
        {"one transparent corner", Pattern([](int x, int y) { return x == 31 && y == 0; }), kKey},
        {"black is transparent", blackAndWhite, kBlack},
        {"white is transparent", blackAndWhite, kWhite},
        {"black and white, both opaque", blackAndWhite, kKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Colour> expected;
        // The key colour does not survive the round trip: transparent pixels come back as
        // kNoColour, whichever colour marked them before.
        for (Colour colour : c.image.pixels())
            expected.push_back(colour == c.transparent ? T : colour);
        EXPECT_TRUE(test::SamePicture(DecodeIco(EncodeIco(c.image, c.transparent)),
                                      test::PictureOf(32, 32, expected)));
    }
}

TEST(IcoCodec, EncodedIconHoldsOne32BitEntryWithAMaskAgreeingWithAlpha) {
    // Row 31 is wholly transparent, so the first stored row differs clearly from the last, and
    // writing the rows top-down would be noticed.
    const auto keyed = [](int x, int y) { return (7 * x + 3 * y) % 5 == 0 || y == 31; };
    const Image32 image = Pattern(keyed);
    const Bytes file = EncodeIco(image, kKey);

    // 4096 is 32 x 32 pixels of 4 bytes, and 128 is 32 mask rows of 4 bytes, 4286 bytes in all.
    // The ASSERT stops the test here on a wrong size, because the unchecked file[...] reads below
    // rely on it.
    ASSERT_EQ(file.size(), 6u + 16 + 40 + 4096 + 128);
    EXPECT_TRUE(LooksLikeIco(file));
    // Header: reserved 0, type 1 (icon), one entry.
    EXPECT_EQ(U16(file, 0), 0u);
    EXPECT_EQ(U16(file, 2), 1u);
    EXPECT_EQ(U16(file, 4), 1u);
    // Directory entry: 32 x 32, no palette, reserved 0, 1 plane, 32 bpp, size, offset 22.
    EXPECT_EQ(file[6], 32);
    EXPECT_EQ(file[7], 32);
    EXPECT_EQ(file[8], 0);
    EXPECT_EQ(file[9], 0);
    EXPECT_EQ(U16(file, 10), 1u);
    EXPECT_EQ(U16(file, 12), 32u);
    EXPECT_EQ(U32(file, 14), 40u + 4096 + 128);
    EXPECT_EQ(U32(file, 18), 22u);
    // BITMAPINFOHEADER: height doubled for XOR and AND bitmaps, BI_RGB, no palette.
    constexpr std::size_t dib = 22;
    EXPECT_EQ(U32(file, dib), 40u);
    EXPECT_EQ(U32(file, dib + 4), 32u);
    EXPECT_EQ(U32(file, dib + 8), 64u);
    EXPECT_EQ(U16(file, dib + 12), 1u);
    EXPECT_EQ(U16(file, dib + 14), 32u);
    EXPECT_EQ(U32(file, dib + 16), 0u);
    // The image size field counts the colour and the mask bitmap together.
    EXPECT_EQ(U32(file, dib + 20), 4096u + 128);
    EXPECT_EQ(U32(file, dib + 32), 0u);

    // Rows bottom-up: the first stored row is the image's row 31. BGRA, transparent 0,0,0,0.
    constexpr std::size_t xorAt = dib + 40;
    constexpr std::size_t andAt = xorAt + 4096;
    int wrong = 0;
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            // Pixel (0, 31) lies at the start of the colour data and pixel (0, 0) at 31 * 32 * 4 =
            // 3968 bytes after it.
            const std::size_t at = xorAt + static_cast<std::size_t>(((31 - y) * 32 + x) * 4);
            const auto rgb = SplitRgb(image.pixel(x, y));
            const Bytes want = keyed(x, y) ? Bytes{0, 0, 0, 0} : Bytes{rgb[2], rgb[1], rgb[0], 255};
            const Bytes got(file.begin() + at, file.begin() + at + 4);
            // Mask rows take 4 bytes and the highest bit is the leftmost pixel: x = 10 is bit 5 of
            // the row's second byte.
            const int maskBit = (file[andAt + (31 - y) * 4 + x / 8] >> (7 - x % 8)) & 1;
            // The counter goes up only for a wrong pixel, thanks to the short-circuit. The first
            // five are reported one by one, and the total is checked after the loops.
            if ((got != want || maskBit != keyed(x, y)) && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << "," << y << ") stored wrongly";
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(BmpCodec, BitmapHolds24BitRowsBottomUpWithExactColours) {
    // The diagonal has the key colour, which a bitmap has to store like any other, since it has no
    // transparency.
    const Image32 image = Pattern([](int x, int y) { return x == y; });
    const Bytes file = EncodeBmp24(image);
    constexpr std::size_t kRow = 96;  // 32 x 3 bytes, already a multiple of 4

    ASSERT_EQ(file.size(), 14u + 40 + kRow * 32);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(U32(file, 2), file.size());
    EXPECT_EQ(U32(file, 6), 0u);
    // The pixels start after the 14-byte file header and the 40-byte bitmap header.
    EXPECT_EQ(U32(file, 10), 54u);
    EXPECT_EQ(U32(file, 14), 40u);
    EXPECT_EQ(U32(file, 18), 32u);
    EXPECT_EQ(U32(file, 22), 32u);  // positive: bottom-up
    EXPECT_EQ(U16(file, 26), 1u);
    EXPECT_EQ(U16(file, 28), 24u);
    EXPECT_EQ(U32(file, 30), 0u);
    EXPECT_EQ(U32(file, 34), kRow * 32);
    EXPECT_EQ(U32(file, 46), 0u);

    int wrong = 0;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            // Pixel (0, 31) is at 54 and pixel (0, 0) at 54 + 31 * 96 = 3030.
            const std::size_t at = 54 + (31 - y) * kRow + 3 * static_cast<std::size_t>(x);
            const auto rgb = SplitRgb(image.pixel(x, y));
            if ((file[at] != rgb[2] || file[at + 1] != rgb[1] || file[at + 2] != rgb[0]) &&
                wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << "," << y << ") stored wrongly";
        }
    EXPECT_EQ(wrong, 0);
}

TEST(IcoCodec, DecodesEveryDepthWithItsMask) {
    // One padded mask row that masks nothing; pictures of two rows need two mask rows, the bottom
    // one first.
    const Bytes none = {0, 0, 0, 0};
    // The 1 bpp case traced: 0xDF starts with bits 1, 1, 0, so the bottom row is green, green,
    // red. 0x5F starts with 0, 1, 0, so the top row is red, green, red, and its mask byte 0x20 has
    // the third bit set, which turns the last pixel transparent. The set bits after the third are
    // the padding.
    const struct {
        const char* name;
        // At 4 bpp the high half of a byte is the left pixel: 0x20, 0x10 holds the indexes 2, 0,
        // 1, which gives blue, red, green as the top row.
        Bytes entry;
        int width, height;
        std::vector<Colour> pixels;  // top row first
    } cases[] = {
        // 3 x 2, rows bottom-up padded to 4 bytes; the padding bits are set and must not count.
        {"1 bpp",
         Header({3, 4, 1}) + Palette({kRed, kGreen}) + Bytes{0xDF, 0xFF, 0, 0, 0x5F, 0, 0, 0} +
             none + Bytes{0x20, 0, 0, 0},
         3,
         2,
         {kRed, kGreen, T, kGreen, kGreen, kRed}},
        {"4 bpp, 3 colours in the palette",
         Header({3, 4, 4, 0, 3}) + Palette({kRed, kGreen, kBlue}) +
             Bytes{0x11, 0x20, 0, 0, 0x20, 0x10, 0, 0} + Bytes{0x80, 0, 0, 0} + none,
         3,
         2,
         {kBlue, kRed, kGreen, T, kGreen, kBlue}},
        {"8 bpp, colours used 0 means 256",
         [&] {
             // Only entries 0 and 7 matter among these eight. The resize fills up to 256 black
             // entries, and entry 255 then becomes blue, so the test fails if a count of 0 is
             // taken as an empty or a short palette.
             Bytes pal = Palette({kRed, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kGreen});
             pal.resize(256 * 4);
             pal[255 * 4] = 255;  // blue
             return Header({2, 4, 8}) + pal + Bytes{0, 255, 0, 0, 255, 7, 0, 0} + none +
                    Bytes{0x40, 0, 0, 0};
         }(),
         2,
         2,
         {kBlue, T, kRed, kBlue}},
        {"8 bpp, an index beyond the palette reads black",
         Header({2, 4, 8, 0, 2}) + Palette({kRed, kGreen}) + Bytes{0, 0, 0, 0, 1, 5, 0, 0} + none +
             Bytes{0, 0xFF, 0xFF, 0xFF},
         2,
         2,
         {kGreen, kBlack, kRed, kRed}},
        {"24 bpp",
         Header({2, 4, 24}) + Bytes{255, 0, 0, 255, 255, 255, 0, 0} +
             Bytes{40, 30, 200, 60, 200, 10, 0, 0} + Bytes{0x40, 0, 0, 0} + none,
         2,
         2,
         {kRed, kGreen, kBlue, T}},
        {"32 bpp: alpha below 128 is transparent, 128 and above opaque, the mask ignored",
         Header({2, 4, 32}) + Bytes{255, 0, 0, 127, 255, 255, 255, 128} +
             Bytes{40, 30, 200, 255, 60, 200, 10, 0} + Bytes{0x80, 0, 0, 0} + none,
         2,
         2,
         {kRed, T, T, kWhite}},
        {"32 bpp with every alpha 0: the mask decides",
         Header({2, 4, 32}) + Bytes{255, 0, 0, 0, 255, 255, 255, 0} +
             Bytes{40, 30, 200, 0, 60, 200, 10, 0} + none + Bytes{0x80, 0, 0, 0},
         2,
         2,
         {T, kGreen, kBlue, kWhite}},
        {"a larger header: the palette follows it",
         Header({2, 4, 1, 0, 2, 108}) + Palette({kRed, kGreen}) +
             Bytes{0x40, 0, 0, 0, 0x80, 0, 0, 0} + none + none,
         2,
         2,
         {kGreen, kRed, kRed, kGreen}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The one-image IcoFile writes 32 x 32 and bit count 0 for all of these, so the right size
        // and depth can come only from the bitmap header.
        EXPECT_TRUE(test::SamePicture(DecodeIco(IcoFile(c.entry)),
                                      test::PictureOf(c.width, c.height, c.pixels)));
    }
}

TEST(IcoCodec, TakesTheSizeFromTheBitmapHeaderAndAcceptsUpTo256) {
    // At 1 bpp a row of 256 pixels takes 32 bytes and needs no padding. All colour bits are 1,
    // which is the green entry, and all mask bits are 0.
    const Bytes big = Header({256, 512, 1, 0, 2}) + Palette({kRed, kGreen}) +
                      Bytes(256 * 32, 0xFF) + Bytes(256 * 32, 0);
    // The zeros are how a directory writes 256.
    const IcoDecoding d = DecodeIco(IcoFile({Entry{0, 0, 1, big}}));
    ASSERT_TRUE(d.picture) << Describe(d);
    EXPECT_EQ(d.picture->width, 256);
    EXPECT_EQ(d.picture->height, 256);
    // The last pixel of the last row shows that the full extent was read.
    EXPECT_EQ(d.picture->at(255, 255), kGreen);

    // The directory says 32 x 32; the bitmap is 1 x 1.
    const IcoDecoding small = DecodeIco(IcoFile({Entry{32, 32, 24, OneColourEntry(24, kBlue)}}));
    EXPECT_TRUE(test::SamePicture(small, test::PictureOf(1, 1, {kBlue})));
}

TEST(IcoCodec, PicksTheDeepest32x32EntryElseTheFirst) {
    // The colour tells which entry was taken. All the bitmaps are 1 x 1, so the 32 x 32 that the
    // choice looks for is the size in the directory, not that of the bitmap.
    const Colour c[] = {Rgb(1, 0, 0), Rgb(2, 0, 0), Rgb(3, 0, 0), Rgb(4, 0, 0)};
    const struct {
        const char* name;
        std::vector<Entry> entries;
        Colour picked;
    } cases[] = {
        {"deepest 32 x 32 among others",
         {{16, 16, 32, OneColourEntry(32, c[0])},
          {32, 32, 8, OneColourEntry(8, c[1])},
          {32, 32, 32, OneColourEntry(32, c[2])},
          {32, 32, 4, OneColourEntry(4, c[3])}},
         c[2]},
        {"no 32 x 32: the first",
         {{48, 48, 24, OneColourEntry(24, c[0])}, {16, 16, 32, OneColourEntry(32, c[1])}},
         c[0]},
        {"equal depths: the first of them",
         {{16, 16, 24, OneColourEntry(24, c[0])},
          {32, 32, 24, OneColourEntry(24, c[1])},
          {32, 32, 24, OneColourEntry(24, c[2])}},
         c[1]},
        {"directory bit counts 0: the data's depth",
         {{32, 32, 0, OneColourEntry(4, c[0])},
          {32, 32, 0, OneColourEntry(24, c[1])},
          {32, 32, 0, OneColourEntry(1, c[2])}},
         c[1]},
        {"only one 32 x 32, after a 256 x 256",
         {{0, 0, 32, OneColourEntry(32, c[0])}, {32, 32, 1, OneColourEntry(1, c[1])}},
         c[1]},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(
            test::SamePicture(DecodeIco(IcoFile(k.entries)), test::PictureOf(1, 1, {k.picked})));
    }
}

// The other images travel undecoded, within a bound and only when the file holds them whole;
// else none does and the result says so. Data of 16 x 16 entries here is never decoded, so any
// bytes do.
TEST(IcoCodec, KeepsTheOtherImagesOnlyWhenItCanKeepThemAll) {
    const Bytes shown = OneColourEntry(32, kRed);
    const auto blob = [](std::size_t size) { return Bytes(size, 0xA5); };
    // The bound applies to the sum of the other images and leaves out the one shown, as the first
    // case has both. An entry of 100 bytes declared as 101 reaches past the end because it is the
    // last in the file. The offset 1 << 20 lies far behind the end of its tiny file.
    const struct {
        const char* name;
        std::vector<Entry> entries;
        std::size_t kept;  // entries kept, when all could be
        bool incomplete;
    } cases[] = {
        {"exactly the bound", {{32, 32, 32, shown}, {16, 16, 32, blob(kMaxKeptBytes)}}, 1, false},
        {"one byte more", {{32, 32, 32, shown}, {16, 16, 32, blob(kMaxKeptBytes + 1)}}, 0, true},
        {"over the bound together",
         {{16, 16, 32, blob(kMaxKeptBytes / 2)},
          {32, 32, 32, shown},
          {48, 48, 32, blob(kMaxKeptBytes / 2 + 1)}},
         0,
         true},
        {"data declared past the end of the file",
         {{32, 32, 32, shown}, {16, 16, 32, blob(100), 101}},
         0,
         true},
        {"data starting past the end of the file",
         {{32, 32, 32, shown}, {16, 16, 32, {}, 10, 1u << 20}},
         0,
         true},
        {"an empty entry is kept as it is", {{32, 32, 32, shown}, {16, 16, 32, {}}}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IcoDecoding d = DecodeIco(IcoFile(c.entries));
        // In each case the shown picture opens, so images that cannot be kept are reported through
        // incomplete and not as an error.
        ASSERT_TRUE(d.picture) << d.error;
        EXPECT_EQ(d.others.entries.size(), c.kept);
        EXPECT_EQ(d.others.incomplete, c.incomplete);
    }

    // A cursor keeps nothing of its other entries, and says nothing is missing.
    Bytes cursor = IcoFile({{32, 32, 32, shown}, {16, 16, 32, OneColourEntry(32, kBlue)}});
    // The low byte of the type field: 1 is an icon, 2 a cursor.
    cursor[2] = 2;
    const IcoDecoding d = DecodeIco(cursor);
    ASSERT_TRUE(d.picture) << d.error;
    EXPECT_TRUE(d.others.entries.empty());
    EXPECT_FALSE(d.others.incomplete);
}

TEST(IcoCodec, HandsPngEntriesToTheCaller) {
    const Bytes png = PngEntry(32, 32);
    // The PNG is the deepest 32 x 32 entry, ahead of the 24-bit one behind it, and the deeper 16 x
    // 16 size does not compete.
    const IcoDecoding d =
        DecodeIco(IcoFile({Entry{16, 16, 32, OneColourEntry(32, kRed)}, Entry{32, 32, 32, png},
                           Entry{32, 32, 24, OneColourEntry(24, kBlue)}}));
    EXPECT_EQ(d.png, png);
    EXPECT_FALSE(d.picture);
    // Neither a picture nor an error: this combination tells the caller to decode png itself.
    EXPECT_EQ(d.error, "");

    // 256 x 256 PNG entries are common; the directory writes 0 for 256.
    EXPECT_EQ(DecodeIco(IcoFile({Entry{0, 0, 32, PngEntry(256, 256)}})).png, PngEntry(256, 256));
}

TEST(IcoCodec, RefusesMalformedFilesWithAnItalianMessage) {
    const Bytes good = OneColourEntry(24, kRed);
    // Each colour row is 6 bytes padded to 8, so there are 16 colour bytes and 8 mask bytes. The
    // case that cuts 10 removes the mask and 2 colour bytes; cutting only the mask would still
    // open.
    const Bytes twoByTwo = Header({2, 4, 24}) + Bytes(16, 0x7F) + Bytes(8, 0);
    auto withEntry = [](Entry e) { return IcoFile(std::vector<Entry>{std::move(e)}); };
    // drop must not exceed the size of b, or the unsigned subtraction wraps to a huge length.
    // Dropping good.size() + 1 takes off the image data and the last byte of the directory.
    auto cut = [](Bytes b, std::size_t drop) {
        b.resize(b.size() - drop);
        return b;
    };
    // Each case should fail for its named reason alone. The 64 bytes after most headers are more
    // than a 1 x 1 image needs, and 257 * 4 + 8 holds the oversized palette plus one colour and
    // one mask row. A width of 257 reports the size limit although its data is also too short, so
    // the limit has to be tested before the data length. The stored height is double, so 514 means
    // 257 rows.
    const struct {
        const char* name;
        Bytes file;
        const char* error;
    } cases[] = {
        {"empty", {}, kNotAnIcon},
        {"header cut short", {0, 0, 1, 0, 1}, kNotAnIcon},
        {"reserved not 0", {1, 0, 1, 0, 1, 0}, kNotAnIcon},
        {"type 3", {0, 0, 3, 0, 1, 0}, kNotAnIcon},
        {"a cursor whose directory is cut short", {0, 0, 2, 0, 1, 0}, kDamaged},
        {"a bitmap file", EncodeBmp24(Image32()), kNotAnIcon},
        {"zero entries", {0, 0, 1, 0, 0, 0}, kNotAnIcon},
        {"directory cut short", cut(IcoFile(good), good.size() + 1), kDamaged},
        {"more entries than the directory holds", Bytes{0, 0, 1, 0, 0xFF, 0xFF} + good, kDamaged},
        {"offset beyond the file", withEntry({32, 32, 24, good, std::nullopt, 4000}), kDamaged},
        {"offset near 4 GB", withEntry({32, 32, 24, good, std::nullopt, 0xFFFFFFF0u}), kDamaged},
        {"PNG whose size goes beyond the file",
         withEntry({32, 32, 32, PngEntry(32, 32), 400u, std::nullopt}), kDamaged},
        {"PNG whose size is near 4 GB",
         withEntry({32, 32, 32, PngEntry(32, 32), 0xFFFFFFFFu, std::nullopt}), kDamaged},
        {"size 0", withEntry({32, 32, 24, good, 0u, std::nullopt}), kDamaged},
        {"entry shorter than a header", IcoFile(Bytes(39, 40)), kDamaged},
        {"file cut in the pixel data", cut(IcoFile(twoByTwo), 10), kDamaged},
        {"XOR bitmap cut short", IcoFile(Header({2, 4, 24}) + Bytes(15, 0)), kDamaged},
        {"palette cut short", IcoFile(Header({1, 2, 8}) + Palette({kRed, kBlue})), kDamaged},
        {"palette larger than the depth allows",
         IcoFile(Header({1, 2, 8, 0, 257}) + Bytes(257 * 4 + 8, 0)), kDamaged},
        {"1 bpp, palette of 3", IcoFile(Header({1, 2, 1, 0, 3}) + Bytes(3 * 4 + 8, 0)), kDamaged},
        {"colours used near 4 G", IcoFile(Header({1, 2, 4, 0, 0xFFFFFFFFu}) + Bytes(64, 0)),
         kDamaged},
        {"width 0", IcoFile(Header({0, 2, 24}) + Bytes(64, 0)), kDamaged},
        {"negative width", IcoFile(Header({-1, 2, 24}) + Bytes(64, 0)), kDamaged},
        {"width 257", IcoFile(Header({257, 2, 24}) + Bytes(64, 0)), kTooLarge},
        {"width 2^31 - 1", IcoFile(Header({0x7FFFFFFF, 2, 32}) + Bytes(64, 0)), kTooLarge},
        {"height 257", IcoFile(Header({1, 514, 24}) + Bytes(64, 0)), kTooLarge},
        {"height 2^30", IcoFile(Header({1, 0x7FFFFFFE, 24}) + Bytes(64, 0)), kTooLarge},
        {"odd stored height", IcoFile(Header({1, 3, 24}) + Bytes(64, 0)), kDamaged},
        {"stored height 0", IcoFile(Header({1, 0, 24}) + Bytes(64, 0)), kDamaged},
        {"top-down height", IcoFile(Header({1, -2, 24}) + Bytes(64, 0)), kDamaged},
        {"0 bpp", IcoFile(Header({1, 2, 0}) + Bytes(64, 0)), kUnsupported},
        {"2 bpp", IcoFile(Header({1, 2, 2}) + Bytes(64, 0)), kUnsupported},
        {"16 bpp", IcoFile(Header({1, 2, 16}) + Bytes(64, 0)), kUnsupported},
        {"65535 bpp", IcoFile(Header({1, 2, 65535}) + Bytes(64, 0)), kUnsupported},
        {"run-length compressed", IcoFile(Header({1, 2, 8, 1}) + Bytes(1100, 0)), kUnsupported},
        {"bit fields", IcoFile(Header({1, 2, 32, 3}) + Bytes(64, 0)), kUnsupported},
        {"12-byte core header", IcoFile(Header({1, 2, 24, 0, 0, 12}) + Bytes(64, 0)), kUnsupported},
        {"PNG signature alone", IcoFile(Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}),
         kDamaged},
        {"PNG whose first chunk is not IHDR",
         [] {
             Bytes png = PngEntry(32, 32);
             // Spoils the chunk name but leaves the signature, so the entry still counts as a PNG
             // and is refused as damaged, not as an unsupported bitmap.
             png[13] = 'D';
             return IcoFile(png);
         }(),
         kDamaged},
        {"PNG of width 0", IcoFile(PngEntry(0, 32)), kDamaged},
        {"PNG of 257 x 32", IcoFile(PngEntry(257, 32)), kTooLarge},
        {"PNG of 4 G x 4 G", IcoFile(PngEntry(0xFFFFFFFFu, 0xFFFFFFFFu)), kTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IcoDecoding d = DecodeIco(c.file);
        EXPECT_EQ(d.error, c.error) << Describe(d);
        // An error excludes any other result, so a caller that finds one has nothing else to
        // handle.
        EXPECT_FALSE(d.picture);
        EXPECT_TRUE(d.png.empty());
    }
}

// Writers leave the AND mask out of 32 bpp entries, and files get cut inside it: the colour
// data is whole, so the entry opens, opaque where neither mask nor alpha says otherwise.
TEST(IcoCodec, OpensEntriesWhoseMaskIsMissingOrCutShort) {
    // 2 x 2 at 24 bpp, mask rows bottom-up: the bottom row masks its left pixel, the top row
    // its right one.
    const Bytes colours24 = Header({2, 4, 24}) + Bytes{255, 0, 0, 255, 255, 255, 0, 0} +
                            Bytes{40, 30, 200, 60, 200, 10, 0, 0};
    const Bytes mask24 = {0x80, 0, 0, 0, 0x40, 0, 0, 0};
    // The alphas 127 and 128 in the bottom row lie on either side of the limit: blue turns
    // transparent and white stays opaque.
    const Bytes colours32 = Header({2, 4, 32}) + Bytes{255, 0, 0, 127, 255, 255, 255, 128} +
                            Bytes{40, 30, 200, 255, 60, 200, 10, 0};
    // The same colours with every alpha 0. Such alpha says nothing, so the mask decides, and where
    // it is absent the pixels count as opaque; going by alpha would give an empty picture.
    const Bytes noAlpha32 = Header({2, 4, 32}) + Bytes{255, 0, 0, 0, 255, 255, 255, 0} +
                            Bytes{40, 30, 200, 0, 60, 200, 10, 0};
    const Bytes mask32 = {0x40, 0, 0, 0, 0x40, 0, 0, 0};
    // Sets the directory size apart from the bytes present. A larger size imitates a file that was
    // cut off, and a smaller one leaves bytes in the file that the entry does not own.
    auto declared = [](Bytes data, std::size_t size) {
        return IcoFile({Entry{32, 32, 0, std::move(data), static_cast<std::uint32_t>(size)}});
    };
    // A mask is used as far as it goes. With the size ending after the bottom row, the top row's
    // 0x40 is in the file but outside the entry, so green stays opaque. With the file ending
    // inside the top row, the one byte left of it holds the bits of both pixels, so green is
    // masked.
    const struct {
        const char* name;
        Bytes file;
        std::vector<Colour> pixels;  // 2 x 2, top row first
    } cases[] = {
        {"24 bpp, the whole mask", IcoFile(colours24 + mask24), {kRed, T, T, kWhite}},
        {"24 bpp, no mask", IcoFile(colours24), {kRed, kGreen, kBlue, kWhite}},
        {"24 bpp, the declared size ends after the bottom mask row",
         declared(colours24 + mask24, colours24.size() + 4),
         {kRed, kGreen, T, kWhite}},
        {"24 bpp, the file ends inside the top mask row",
         declared(colours24 + Bytes{0x80, 0, 0, 0, 0x40}, colours24.size() + 8),
         {kRed, T, T, kWhite}},
        {"24 bpp, the file ends before the mask, the size counts it",
         declared(colours24, colours24.size() + 8),
         {kRed, kGreen, kBlue, kWhite}},
        {"32 bpp with alpha, no mask: alpha decides", IcoFile(colours32), {kRed, T, T, kWhite}},
        {"32 bpp with alpha, the mask cut", IcoFile(colours32 + Bytes{0xC0}), {kRed, T, T, kWhite}},
        {"32 bpp, every alpha 0, no mask: opaque",
         IcoFile(noAlpha32),
         {kRed, kGreen, kBlue, kWhite}},
        {"32 bpp, every alpha 0, half the mask",
         IcoFile(noAlpha32 + Bytes{0x40, 0, 0, 0}),
         {kRed, kGreen, kBlue, T}},
        {"32 bpp, every alpha 0, the whole mask", IcoFile(noAlpha32 + mask32), {kRed, T, kBlue, T}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(test::SamePicture(DecodeIco(c.file), test::PictureOf(2, 2, c.pixels)));
    }
}

TEST(IcoCodec, LooksLikeIcoWantsReservedZeroTypeOneOrTwoAndAnEntry) {
    // The entry count takes two bytes: 0, 1 at its end means 256 entries and passes. Five bytes
    // are too few to hold the count and must be refused without reading a sixth.
    const struct {
        Bytes start;
        bool icon;
    } cases[] = {
        {{0, 0, 1, 0, 1, 0}, true},      {{0, 0, 1, 0, 0, 1}, true},
        {{0, 0, 1, 0, 0, 0}, false},     {{0, 0, 2, 0, 1, 0}, true},
        {{0, 0, 3, 0, 1, 0}, false},     {{0, 0, 2, 0, 0, 0}, false},
        {{0, 1, 1, 0, 1, 0}, false},     {{0, 0, 1, 0, 1}, false},
        {{'B', 'M', 0, 0, 0, 0}, false}, {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeIco(c.start), c.icon) << ::testing::PrintToString(c.start);
}

// Every prefix of a sound file, and every value of its directory and header bytes, gives
// either a whole picture or a message; run under a sanitizer this also shows no stray read.
// A prefix opens once it holds the picked entry's colour data whole.
TEST(IcoCodec, DamagedCopiesOfSoundFilesNeverReadOutsideTheFile) {
    // The first file opens from 4158 bytes on, which is everything but the 128-byte mask. In the
    // second the picked entry is the PNG at the very end, and a PNG has to be whole, so no shorter
    // prefix opens and SIZE_MAX stands for never.
    const struct {
        Bytes file;
        std::size_t opensFrom;  // the shortest prefix that opens
    } files[] = {
        {EncodeIco(Pattern([](int x, int y) { return x == y; }), kKey), 6 + 16 + 40 + 4 * 32 * 32},
        {IcoFile({Entry{16, 16, 4, OneColourEntry(4, kRed)},
                  Entry{32, 32, 8, OneColourEntry(8, kBlue)}, Entry{32, 32, 32, PngEntry(32, 32)}}),
         SIZE_MAX},
    };
    // Accepts exactly one kind of outcome: an error alone, a picture of 1 to 256 pixels each way
    // with as many pixels as its size says, or PNG data alone. It does not ask which, since a
    // changed byte may leave the file readable.
    auto sound = [](const IcoDecoding& d) {
        if (!d.error.empty()) return !d.picture && d.png.empty();
        if (d.picture)
            return d.png.empty() && d.picture->width >= 1 && d.picture->width <= 256 &&
                   d.picture->height >= 1 && d.picture->height <= 256 &&
                   d.picture->pixels.size() ==
                       static_cast<std::size_t>(d.picture->width * d.picture->height);
        return !d.png.empty();
    };
    for (const auto& [file, opensFrom] : files) {
        for (std::size_t n = 0; n < file.size(); ++n) {
            // A separate copy of n bytes and not a view into file, so that a read past the end
            // leaves the allocation, where a sanitizer can report it.
            const Bytes prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
            const IcoDecoding d = DecodeIco(prefix);
            EXPECT_TRUE(sound(d)) << "prefix of " << n << ": " << Describe(d);
            // Checks both directions: shorter prefixes must fail, and those from opensFrom on must
            // open.
            EXPECT_EQ(d.error.empty(), n >= opensFrom) << "prefix of " << n;
        }
        // 120 bytes reach past the directory and the first bitmap header of both files, which end
        // at 62 and at 94. The minimum keeps the index inside a shorter file.
        const std::size_t headers = std::min<std::size_t>(file.size(), 120);
        for (std::size_t at = 0; at < headers; ++at)
            for (std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                // Starts from the sound file each time, so only one byte is changed at once. The
                // values include 0, the sign bit alone and all bits set, which push sizes and
                // offsets to their extremes.
                Bytes changed = file;
                changed[at] = value;
                EXPECT_TRUE(sound(DecodeIco(changed))) << "byte " << at << " = " << int(value);
            }
    }
}

}  // namespace
}  // namespace tessaro
