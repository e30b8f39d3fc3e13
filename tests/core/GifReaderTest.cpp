/*
 * Builds GIF files in memory and checks the outcome and the pixels that DecodeGif gives for them.
 * The Gif struct writes the file around LZW data made by Lzw, by Compressed, or by hand through
 * Codes. Expected pictures are worked out from the colour indexes without the decoder, with
 * kNoColour standing for a transparent pixel. The tests cover placement, interlacing,
 * transparency, damaged and cut files, size limits, failing reads, and the reduced icon uses
 * against the whole picture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include "ImageCompare.h"
#include "files/Adapt.h"
#include "files/GifReader.h"

namespace tessaro {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Outcome = GifDecoding::Outcome;

// 33,554,432 pixels. A screen of 8193 x 4096 has 33,558,528 and is just past it.
constexpr long long kMaxPixels = 32LL * 1024 * 1024;
constexpr Colour kNo = kNoColour;

const std::vector<Colour> kPalette = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255),
                                      Rgb(255, 255, 255)};

// GIF stores its 16-bit numbers low byte first: 300 is 0x012C and goes out as 0x2C, 0x01.
void Put16(Bytes& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// `codes` packed at `width` bits each, least significant bit first.
Bytes Codes(const std::vector<int>& codes, int width) {
    Bytes out;
    std::uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
        // New codes go in above the bits still waiting. With width 3, the codes 4, 0, 1 make 4 +
        // (0 << 3) + (1 << 6) = 0x44, which leaves as one byte with a single zero bit kept for the
        // next.
        bits |= static_cast<std::uint32_t>(code) << count;
        count += width;
        // Fewer than 8 bits remain after this loop, so a code of up to 12 bits always fits in the
        // 32-bit store.
        for (; count >= 8; count -= 8, bits >>= 8)
            out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    }
    // The last partial byte is filled up with zero bits.
    if (count > 0) out.push_back(static_cast<std::uint8_t>(bits));
    return out;
}

// LZW data of `indices` at minimum code size `m` that a clear code keeps at m + 1 bits a code,
// then the end code unless `end` is false.
Bytes Lzw(const std::vector<int>& indices, int m, bool end = true) {
    const int clear = 1 << m;
    std::vector<int> codes = {clear};
    int sinceClear = 0;
    for (int i : indices) {
        codes.push_back(i);
        // The decoder adds a table entry for each code after the first, and wider codes would
        // start once the table is full for m + 1 bits. Clearing after clear - 2 indexes stays
        // below that. With m = 2, the indexes 0, 1, 2, 3 become 4, 0, 1, 4, 2, 3, 4, 5.
        if (++sinceClear == clear - 2) {
            codes.push_back(clear);
            sinceClear = 0;
        }
    }
    if (end) codes.push_back(clear + 1);
    return Codes(codes, m + 1);
}

// The description of a one-image file. The defaults give a 4 x 4 image that fills its screen, with
// the four colours of kPalette. bytes() writes the file afresh on each call, so a test can change
// a field and call it again.
struct Gif {
    int screenWidth = 4, screenHeight = 4;
    std::vector<Colour> global = kPalette;
    int left = 0, top = 0, width = 4, height = 4;
    bool interlaced = false;
    std::vector<Colour> local;
    int transparent = -1;  // no graphic control extension when -1
    Bytes data;            // LZW data, cut into sub-blocks
    int minCodeSize = 2;
    bool terminated = true;  // the empty sub-block and the trailer follow the data

    Bytes bytes() const {
        Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
        Put16(out, screenWidth);
        Put16(out, screenHeight);
        // The size field n of a colour table stands for 2 << n entries. This finds the smallest n
        // that holds them all: 2 entries give 0, 4 give 1, 5 give 2 and 256 give 7.
        const auto tableBits = [](std::size_t entries) {
            int bits = 0;
            while ((std::size_t{2} << bits) < entries)
                ++bits;
            return bits;
        };
        const auto table = [&](const std::vector<Colour>& colours) {
            // The table is written at its full power-of-two size, with black after the given
            // colours. A reader skips by the declared size, so a shorter table would shift all
            // that follows.
            const std::size_t entries = std::size_t{2} << tableBits(colours.size());
            for (std::size_t i = 0; i < entries; ++i) {
                const Colour c = i < colours.size() ? colours[i] : 0;
                // Red is the low byte of a Colour and comes first in the file.
                out.push_back(static_cast<std::uint8_t>(c & 0xFF));
                out.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
                out.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
            }
        };
        // Bit 0x80 announces a global table. Without one the byte is 0 and no table bytes follow
        // the screen descriptor.
        out.push_back(global.empty() ? 0
                                     : static_cast<std::uint8_t>(0x80 | tableBits(global.size())));
        out.push_back(3);  // background: white
        out.push_back(0);
        if (!global.empty()) table(global);
        // The graphic control extension has to stand before the image it applies to. Its flag byte
        // of 1 says that the transparent index is valid, and the final 0 ends the extension.
        if (transparent >= 0)
            out.insert(out.end(),
                       {0x21, 0xF9, 4, 1, 0, 0, static_cast<std::uint8_t>(transparent), 0});
        out.push_back(0x2C);
        Put16(out, left);
        Put16(out, top);
        Put16(out, width);
        Put16(out, height);
        // The image's own flags: 0x80 with the size field for a local table, 0x40 for interlaced
        // rows.
        out.push_back(static_cast<std::uint8_t>(
            (local.empty() ? 0 : 0x80 | tableBits(local.size())) | (interlaced ? 0x40 : 0)));
        if (!local.empty()) table(local);
        out.push_back(static_cast<std::uint8_t>(minCodeSize));
        // The length of a sub-block is one byte, so 255 is the most it can carry. No data means no
        // sub-block here, since a length of 0 would mark the end.
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - at);
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), data.begin() + static_cast<long>(at),
                       data.begin() + static_cast<long>(at + n));
        }
        if (terminated) out.insert(out.end(), {0, 0x3B});
        return out;
    }
};

GifDecoding Whole(const Gif& gif) {
    return DecodeGif(gif.bytes(), PictureUse::Whole, kMaxPixels);
}

// These copies rely on kPalette being defined earlier: objects at namespace scope are initialised
// from top to bottom within a source file.
const Colour R = kPalette[0], G = kPalette[1], B = kPalette[2], W = kPalette[3];

TEST(GifReader, LeavesTheScreenAroundThePartialImageTransparent) {
    Gif gif;
    gif.left = 1;
    gif.top = 2;
    gif.width = 2;
    gif.height = 2;
    // Four indexes for a 2 x 2 image placed at (1, 2): its first row lands in screen row 2, its
    // second in row 3.
    gif.data = Lzw({0, 1, 2, 3}, 2);
    EXPECT_TRUE(test::SamePicture(Whole(gif), test::PictureOf(4, 4,
                                                              {kNo, kNo, kNo, kNo,  //
                                                               kNo, kNo, kNo, kNo,  //
                                                               kNo, R, G, kNo,      //
                                                               kNo, B, W, kNo})));

    // Past the screen's right and bottom edges the image is cut; a screen of 0 takes its extent.
    gif.left = 3;
    // At (3, 3) only the image's first pixel lies on the 4 x 4 screen, so red alone remains in the
    // last place.
    gif.top = 3;
    EXPECT_TRUE(test::SamePicture(
        Whole(gif),
        test::PictureOf(
            4, 4, {kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, R})));
    // With the image at (1, 0) and 2 x 2 in size, the extent is 1 + 2 = 3 wide and 0 + 2 = 2 high.
    // Column 0 stays transparent.
    gif.screenWidth = gif.screenHeight = 0;
    gif.left = 1;
    gif.top = 0;
    EXPECT_TRUE(test::SamePicture(Whole(gif), test::PictureOf(3, 2, {kNo, R, G, kNo, B, W})));
}

TEST(GifReader, LeavesPixelsTheDataDoesNotReachTransparent) {
    // All three streams deliver the same five pixels and stop for different reasons, so they share
    // one expected picture. In the last one the codes after the 7 must have no effect.
    const struct {
        const char* name;
        Bytes data;
    } cases[] = {
        {"end code after five pixels", Lzw({0, 1, 2, 3, 0}, 2)},
        {"data ends after five pixels", Lzw({0, 1, 2, 3, 0}, 2, false)},
        // After a clear and one code the table's next entry is 6: code 7 names none yet.
        {"a code past the table", Codes({4, 0, 1, 4, 2, 3, 4, 0, 7, 1, 1, 5}, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Gif gif;
        gif.data = c.data;
        std::vector<Colour> expected(16, kNo);
        // The indexes 0, 1, 2, 3, 0 fill the first row and the first pixel of the second.
        expected[0] = R, expected[1] = G, expected[2] = B, expected[3] = W, expected[4] = R;
        EXPECT_TRUE(test::SamePicture(Whole(gif), test::PictureOf(4, 4, expected)));
    }
    Gif corrupt;
    corrupt.minCodeSize = 12;
    corrupt.data = Lzw({0, 1, 2, 3}, 2);
    EXPECT_TRUE(
        test::SamePicture(Whole(corrupt), test::PictureOf(4, 4, std::vector<Colour>(16, kNo))))
        << "a minimum code size whose clear code needs 13 bits";
}

TEST(GifReader, TakesTheRowsOfAnInterlacedImageInTheirPassOrder) {
    // 1 x 11: file order is rows 0 and 8, then 4, then 2, 6 and 10, then 1, 3, 5, 7 and 9.
    Gif gif;
    // One column wide, so that each LZW index is a whole row.
    gif.screenWidth = gif.width = 1;
    gif.screenHeight = gif.height = 11;
    gif.interlaced = true;
    gif.global.clear();
    // Entry i has red value i, which makes the colour of a row tell its number. A row put in the
    // wrong place shows at once.
    for (int i = 0; i < 11; ++i)
        gif.global.push_back(Rgb(i, 0, 0));
    // Sixteen entries match the minimum code size of 4. The five extra ones are black and no index
    // uses them.
    gif.global.resize(16);
    gif.minCodeSize = 4;
    // The n-th row of data carries the number of the screen row it belongs to, so a correct
    // placement gives 0 to 10 from top to bottom.
    std::vector<int> order = {0, 8, 4, 2, 6, 10, 1, 3, 5, 7, 9};
    gif.data = Lzw(order, 4);
    std::vector<Colour> expected;
    for (int y = 0; y < 11; ++y)
        expected.push_back(Rgb(y, 0, 0));
    EXPECT_TRUE(test::SamePicture(Whole(gif), test::PictureOf(1, 11, expected)));
}

TEST(GifReader, ReadsTheTransparentIndexAndTheLocalTable) {
    Gif gif;
    gif.width = gif.screenWidth = 4;
    gif.height = gif.screenHeight = 1;
    gif.data = Lzw({0, 1, 2, 3}, 2);
    // Index 2 is blue in the table, yet it comes out as no colour.
    gif.transparent = 2;
    EXPECT_TRUE(test::SamePicture(Whole(gif), test::PictureOf(4, 1, {R, G, kNo, W})));

    // A local table replaces the global one completely: index 1 is (4, 5, 6) and not green, and
    // indexes past its end don't fall back on the global colours.
    gif.local = {Rgb(1, 2, 3), Rgb(4, 5, 6)};  // indexes 2 and 3 lie past it: black
    gif.transparent = 0;
    EXPECT_TRUE(test::SamePicture(Whole(gif), test::PictureOf(4, 1, {kNo, Rgb(4, 5, 6), 0, 0})));
    // With neither table, each index gives black, which is a colour and not transparency.
    gif.local.clear();
    gif.global.clear();
    gif.transparent = -1;
    EXPECT_TRUE(test::SamePicture(Whole(gif), test::PictureOf(4, 1, {0, 0, 0, 0})))
        << "no colour table";
}

TEST(GifReader, RefusesWhatIsNoGifImage) {
    Gif good;
    good.data = Lzw({0, 1, 2, 3}, 2);
    const Bytes whole = good.bytes();
    const auto cut = [&](std::size_t size) {
        return Bytes(whole.begin(), whole.begin() + static_cast<long>(size));
    };
    // 13 bytes of signature and screen descriptor plus 4 colours of 3 bytes. The cut ends exactly
    // where the first block would begin, so the next byte chooses the block type.
    Bytes noImage = cut(13 + 12);
    noImage.push_back(0x3B);
    Bytes otherBlock = cut(13 + 12);
    otherBlock.push_back(0x99);
    Bytes badSignature = whole;
    // Turns the version "89a" into "88a" and leaves the rest of the file good.
    badSignature[4] = '8';
    Gif openExtension = good;
    // The cuts fall inside successive parts of the file: 10 is within the 13-byte header, 20 is 7
    // bytes into the colour table, and 13 + 12 + 5 is within the image descriptor.
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"GIF88a", badSignature},
        {"screen cut short", cut(10)},
        {"colour table cut short", cut(20)},
        {"an unknown block", otherBlock},
        {"descriptor cut short", cut(13 + 12 + 5)},
        {"extension never ends",
         [&] {
             Bytes f = cut(13 + 12);
             // An extension whose sub-block promises 5 bytes, though the file ends after 2.
             f.insert(f.end(), {0x21, 0xFE, 5, 'a', 'b'});
             return f;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (PictureUse use : {PictureUse::Whole, PictureUse::IconSamples})
            EXPECT_EQ(DecodeGif(c.file, use, kMaxPixels).outcome, Outcome::Damaged);
    }
    // The uncut file decodes, so the refusals above come from the damage and not from the way the
    // file is built.
    EXPECT_EQ(DecodeGif(whole, PictureUse::Whole, kMaxPixels).outcome, Outcome::Decoded);

    // A trailer before any image: the screen with nothing on it.
    const GifDecoding empty = DecodeGif(noImage, PictureUse::Whole, kMaxPixels);
    EXPECT_EQ(empty.outcome, Outcome::Decoded);
    EXPECT_TRUE(test::SamePicture(empty, test::PictureOf(4, 4, std::vector<Colour>(16, kNo))));
}

// A file cut short inside its image's data, as a download that stopped: what the data gave,
// the rest transparent.
TEST(GifReader, AFileThatEndsInItsImagesDataKeepsWhatItGave) {
    Gif good;
    // Eight indexes for sixteen pixels, so even the complete file leaves the lower half
    // transparent.
    good.data = Lzw({0, 1, 2, 3, 0, 1, 2, 3}, 2);
    const Bytes whole = good.bytes();
    const GifDecoding expected = DecodeGif(whole, PictureUse::Whole, kMaxPixels);
    ASSERT_EQ(expected.outcome, Outcome::Decoded);
    Gif unterminated = good;
    unterminated.terminated = false;
    // Taking off two bytes removes the empty sub-block and the trailer, and keeps the LZW data
    // whole.
    const Bytes beforeTheEmptyBlock(whole.begin(), whole.end() - 2);
    for (const Bytes& file : {unterminated.bytes(), beforeTheEmptyBlock}) {
        const GifDecoding cut = DecodeGif(file, PictureUse::Whole, kMaxPixels);
        ASSERT_EQ(cut.outcome, Outcome::Decoded);
        EXPECT_EQ(cut.picture.pixels, expected.picture.pixels);
    }
    Gif half = good;
    // 16 bits hold five whole codes of 3 bits: 4, 0, 1, 4, 2. That is at most three pixels, so the
    // first pixel must match the full decoding and the last must be transparent.
    half.data.resize(2);  // the first codes only
    half.terminated = false;
    const GifDecoding cut = DecodeGif(half.bytes(), PictureUse::Whole, kMaxPixels);
    ASSERT_EQ(cut.outcome, Outcome::Decoded);
    EXPECT_EQ(cut.picture.pixels.back(), kNoColour);
    EXPECT_EQ(cut.picture.pixels.front(), expected.picture.pixels.front());
}

TEST(GifReader, RefusesHugeScreensAndImagesBeforeDecodingThemWhole) {
    // Data that is no LZW at all, and no terminator: only the header is read. Read whole, the
    // declared sizes are refused; the samples and the corner hold 32 x 32 pixels whatever the
    // size, and the data sets none of them.
    const Bytes garbage(64, 0xFF);
    const struct {
        const char* name;
        int screenWidth, screenHeight, width, height;
    } cases[] = {
        {"screen 65535 x 65535", 65535, 65535, 1, 1},
        {"screen past 32 M pixels", 8193, 4096, 1, 1},
        {"image 65535 x 65535 on a small screen", 4, 4, 65535, 65535},
        {"screen of 0 around a large image", 0, 0, 6000, 6000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Gif gif;
        gif.screenWidth = c.screenWidth;
        gif.screenHeight = c.screenHeight;
        gif.width = c.width;
        gif.height = c.height;
        gif.data = garbage;
        gif.terminated = false;
        EXPECT_EQ(DecodeGif(gif.bytes(), PictureUse::Whole, kMaxPixels).outcome, Outcome::TooLarge);
        // A screen side of 0 takes the image's extent. The image sits at (0, 0) here, so its width
        // and height are that extent.
        const int screenWidth = c.screenWidth ? c.screenWidth : c.width;
        const int screenHeight = c.screenHeight ? c.screenHeight : c.height;
        // The size limit applies to a whole picture only. These uses must succeed on the same
        // files that were refused above.
        for (PictureUse use : {PictureUse::IconSamples, PictureUse::IconCorner}) {
            const LoadedPicture empty = TransparentFor(screenWidth, screenHeight, use);
            EXPECT_TRUE(test::SamePicture(DecodeGif(gif.bytes(), use, kMaxPixels), empty));
        }
    }
    // The bound itself is a whole picture's.
    Gif limit;
    limit.screenWidth = 64;
    limit.screenHeight = 32;
    // One pixel of data is enough, because the limit concerns the declared size and missing pixels
    // stay transparent.
    limit.data = Lzw({0}, 2);
    // The limit is inclusive: 64 x 32 = 2048 pixels pass at 2048 and are refused at 2047.
    EXPECT_EQ(DecodeGif(limit.bytes(), PictureUse::Whole, 64 * 32).outcome, Outcome::Decoded);
    EXPECT_EQ(DecodeGif(limit.bytes(), PictureUse::Whole, 64 * 32 - 1).outcome, Outcome::TooLarge);
}

// Random indexes into a 256-colour table on a screen of `width` x `height`, the image at
// (`left`, `top`).
Gif Noise(int width, int height, int left, int top, bool interlaced, unsigned seed) {
    // mt19937 gives the same sequence for the same seed on every platform, so a failure can be
    // repeated.
    std::mt19937 random(seed);
    Gif gif;
    gif.screenWidth = width;
    gif.screenHeight = height;
    gif.left = left;
    gif.top = top;
    // The image reaches the right and bottom edges of the screen. The strips to its left and above
    // it stay uncovered.
    gif.width = width - left;
    gif.height = height - top;
    gif.interlaced = interlaced;
    gif.global.clear();
    for (int i = 0; i < 256; ++i)
        gif.global.push_back(static_cast<Colour>(random() & 0xFFFFFF));
    // One index in 256 is transparent, so holes turn up among the random pixels as well as around
    // the image.
    gif.transparent = 7;
    gif.minCodeSize = 8;
    std::vector<int> indices(static_cast<std::size_t>(gif.width * gif.height));
    for (int& i : indices)
        i = static_cast<int>(random() % 256);
    indices.resize(indices.size() - 5);  // the last row cut short
    gif.data = Lzw(indices, 8);
    return gif;
}

TEST(GifReader, IconSamplesAreTheWholePicturesPixelsUnderTheCells) {
    // Sizes on both sides of 32. With 100 x 3, the 32 cells of a row have to skip columns while
    // the 32 rows of cells repeat the 3 rows there are.
    const struct {
        int width, height, left, top;
        bool interlaced;
    } cases[] = {
        {37, 45, 0, 0, true},
        {100, 3, 5, 1, false},
        {5, 70, 2, 9, true},
        {32, 32, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        const Bytes file = Noise(c.width, c.height, c.left, c.top, c.interlaced, 99).bytes();
        const GifDecoding whole = DecodeGif(file, PictureUse::Whole, kMaxPixels);
        const GifDecoding samples = DecodeGif(file, PictureUse::IconSamples, kMaxPixels);
        ASSERT_EQ(whole.outcome, Outcome::Decoded);
        std::vector<Colour> expected;
        // Builds the expected samples from the whole decoding, cell by cell in row order, with the
        // same SampleIndex for both axes.
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x)
                expected.push_back(
                    whole.picture.at(SampleIndex(x, c.width), SampleIndex(y, c.height)));
        EXPECT_TRUE(test::SamePicture(samples, test::PictureOf(kIconSize, kIconSize, expected)));
        // Stretching the samples has to give the icon that stretching the whole picture gives, or
        // loading through the shortcut would change the result.
        EXPECT_TRUE(test::SameImage(StretchToIcon(samples.picture, Rgb(1, 2, 3)),
                                    StretchToIcon(whole.picture, Rgb(1, 2, 3))));
    }
}

// LZW data of `indices` at minimum code size `m` as an encoder writes it: the longest string
// the table knows, one code at a time, the table growing to 4096 codes and a clear code after
// that, so that codes run over many pixels, and over rows.
Bytes Compressed(const std::vector<int>& indices, int m) {
    // With m = 2, the indexes 0, 0, 0 become 4, 0, 6, 5. The first pair is new, so 0 is written
    // and the pair gets code 6. The next index completes that pair, and 6 is written before the
    // decoder has finished that entry itself, a case it must handle.
    const int clear = 1 << m;
    std::vector<int> codes = {clear};
    std::map<std::pair<int, int>, int> table;  // (prefix code, index) -> code
    // The first free code: clear and clear + 1 are taken by the clear and end codes.
    int next = clear + 2;
    int width = m + 1;
    Bytes out;
    std::uint32_t bits = 0;
    int count = 0;
    const auto emit = [&](int code) {
        // Uses the width in force at the time of the call, so the order of emit and a change of
        // width matters throughout.
        bits |= static_cast<std::uint32_t>(code) << count;
        count += width;
        for (; count >= 8; count -= 8, bits >>= 8)
            out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    };
    emit(clear);
    // No string is pending yet. Codes start at 0, so -1 can't be one.
    int current = -1;
    for (int i : indices) {
        if (current < 0) {
            current = i;
            continue;
        }
        // The pending string plus this index is already known, so it grows and nothing is written
        // yet.
        if (const auto found = table.find({current, i}); found != table.end()) {
            current = found->second;
            continue;
        }
        emit(current);
        if (next < 4096) {
            table[{current, i}] = next;
            // The encoder is one entry ahead of the decoder, so it widens only when it has given
            // out the number 1 << width. With width 3, assigning code 8 makes the next code 4 bits
            // wide. 12 bits is the most that GIF allows.
            if (next++ == (1 << width) && width < 12) ++width;
        } else {
            // The clear code goes out at the old width, and only then are the table, the numbering
            // and the width reset. The decoder still reads at the old width when it meets the
            // code.
            emit(clear);
            table.clear();
            next = clear + 2;
            width = m + 1;
        }
        // The index that broke the match starts the next string, also after a clear.
        current = i;
    }
    // Writes the string still pending when the input ends. Empty input leaves none, and only the
    // clear and end codes are written.
    if (current >= 0) emit(current);
    emit(clear + 1);
    if (count > 0) out.push_back(static_cast<std::uint8_t>(bits));
    return out;
}

// Rows no output needs are passed over without their pixels, and the decoding stops after the
// last row that is needed: each use still gives exactly the pixels of the image's indexes.
TEST(GifReader, EveryUseGivesTheIndexesPixelsThoughRowsAreSkipped) {
    const struct {
        const char* name;
        int width, height, left, top;
        bool interlaced;
        int colours;  // distinct indexes, in long runs: long codes
    } cases[] = {
        {"wide, long runs", 300, 200, 0, 0, false, 4},
        {"narrow and tall, codes over many rows", 3, 900, 0, 0, true, 2},
        {"interlaced, offset on its screen", 211, 157, 7, 5, true, 16},
        {"one column", 1, 500, 0, 0, false, 3},
        {"256 colours", 64, 700, 0, 3, true, 256},
        {"data over several of the stream's buffers", 900, 800, 0, 0, false, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(5);
        Gif gif;
        gif.screenWidth = c.left + c.width;
        gif.screenHeight = c.top + c.height;
        gif.left = c.left;
        gif.top = c.top;
        gif.width = c.width;
        gif.height = c.height;
        gif.interlaced = c.interlaced;
        gif.global.clear();
        for (int i = 0; i < 256; ++i)
            gif.global.push_back(static_cast<Colour>(random() & 0xFFFFFF));
        // The table has 256 entries in each case, however few distinct indexes the image uses.
        gif.minCodeSize = 8;
        // Image row `y` of the file's order `y` lies at `rows[y]`.
        std::vector<int> rows;
        // The four interlace passes as start and step. A height of 5 gives the rows 0, 4, 2, 1, 3;
        // a pass that starts past the last row adds none.
        for (const auto& [start, step] :
             c.interlaced ? std::vector<std::pair<int, int>>{{0, 8}, {4, 8}, {2, 4}, {1, 2}}
                          : std::vector<std::pair<int, int>>{{0, 1}})
            for (int y = start; y < c.height; y += step)
                rows.push_back(y);
        std::vector<int> image(static_cast<std::size_t>(c.width * c.height));
        // Fills the image with runs of 1 to 40 equal indexes. The runs ignore row ends, and the
        // bound on `at` cuts the last one to fit.
        for (std::size_t at = 0; at < image.size();) {
            const int run = 1 + static_cast<int>(random() % 40);
            const int index = static_cast<int>(random() % static_cast<unsigned>(c.colours));
            for (int k = 0; k < run && at < image.size(); ++k)
                image[at++] = index;
        }
        // The same indexes in the order in which the file carries the rows. `image` itself stays
        // in screen order for the expected picture.
        std::vector<int> fileOrder;
        for (int y : rows)
            for (int x = 0; x < c.width; ++x)
                fileOrder.push_back(image[static_cast<std::size_t>(y * c.width + x)]);
        gif.data = Compressed(fileOrder, 8);
        // A code takes at least 9 bits here, so there can be fewer bytes than pixels only if some
        // codes stand for several pixels.
        ASSERT_LT(gif.data.size(), fileOrder.size()) << "codes of more than one pixel";
        // Keeps the case named for the stream's buffers honest: its data must really span more
        // than two of them.
        if (c.width == 900) ASSERT_GT(gif.data.size(), 2 * ByteStream::kBufferBytes);

        // Paints the expected screen straight from the indexes: transparent throughout, then the
        // image at its offset.
        std::vector<Colour> screen(
            static_cast<std::size_t>(gif.screenWidth) * static_cast<std::size_t>(gif.screenHeight),
            kNo);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                screen[static_cast<std::size_t>((c.top + y) * gif.screenWidth + c.left + x)] =
                    gif.global[static_cast<std::size_t>(
                        image[static_cast<std::size_t>(y * c.width + x)])];
        const LoadedPicture expected = test::PictureOf(gif.screenWidth, gif.screenHeight, screen);
        std::vector<Colour> samples, corner;
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x)
                samples.push_back(
                    expected.at(SampleIndex(x, expected.width), SampleIndex(y, expected.height)));
        // The corner isn't padded: a screen of 3 x 900 gives a picture of 3 x 32.
        const int cornerWidth = std::min(kIconSize, expected.width);
        const int cornerHeight = std::min(kIconSize, expected.height);
        for (int y = 0; y < cornerHeight; ++y)
            for (int x = 0; x < cornerWidth; ++x)
                corner.push_back(expected.at(x, y));

        const Bytes file = gif.bytes();
        // The same bytes go through all three uses, so a row skipped wrongly for one of them shows
        // against the common expected picture.
        EXPECT_TRUE(test::SamePicture(DecodeGif(file, PictureUse::Whole, kMaxPixels), expected));
        EXPECT_TRUE(test::SamePicture(DecodeGif(file, PictureUse::IconSamples, kMaxPixels),
                                      test::PictureOf(kIconSize, kIconSize, samples)));
        EXPECT_TRUE(test::SamePicture(DecodeGif(file, PictureUse::IconCorner, kMaxPixels),
                                      test::PictureOf(cornerWidth, cornerHeight, corner)));
    }
}

// A source whose reads fail from `failsAt` on, as a file on a failing disk does.
class FailingSource : public ByteSource {
  public:
    // Keeps a reference to the bytes, so they must outlive the source.
    FailingSource(const Bytes& bytes, std::uint64_t failsAt) : m_bytes(bytes), m_failsAt(failsAt) {}
    std::uint64_t size() const override { return m_bytes.size(); }
    bool read(std::uint64_t offset, std::span<std::uint8_t> out) override {
        // A read succeeds only when it ends at or before the limit. A read that crosses it fails
        // as a whole and delivers no part of its bytes.
        if (offset + out.size() > m_failsAt) return false;
        return MemoryByteSource(m_bytes).read(offset, out);
    }

  private:
    const Bytes& m_bytes;
    std::uint64_t m_failsAt;
};

TEST(GifReader, AReadThatFailsIsUnreadableNotACutFile) {
    // More data than one buffer, so that the reads come in pieces.
    const Gif noise = Noise(400, 400, 0, 0, false, 3);
    const Bytes file = noise.bytes();
    // Makes sure that the stream has to refill, so that a failure can come after earlier reads
    // went well.
    ASSERT_GT(file.size(), 2 * ByteStream::kBufferBytes);
    // The failures fall inside the signature, just past the 13 header bytes and the 256 x 3 table
    // bytes, after the first buffer, and on the very last byte.
    for (std::uint64_t failsAt : {std::uint64_t{5}, std::uint64_t{13 + 768 + 4},
                                  std::uint64_t{ByteStream::kBufferBytes + 100}, file.size() - 1}) {
        SCOPED_TRACE(failsAt);
        for (PictureUse use : {PictureUse::Whole, PictureUse::IconSamples}) {
            // A new source for each use, so that both decodings start from the beginning.
            FailingSource source(file, failsAt);
            EXPECT_EQ(DecodeGif(source, use, kMaxPixels).outcome, Outcome::Unreadable);
        }
    }
    // With the limit at the file's size no read within the file fails, which shows that the
    // wrapper itself does no harm.
    FailingSource whole(file, file.size());
    EXPECT_EQ(DecodeGif(whole, PictureUse::Whole, kMaxPixels).outcome, Outcome::Decoded);
}

}  // namespace
}  // namespace tessaro
