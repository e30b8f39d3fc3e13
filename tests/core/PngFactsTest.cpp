/*
 * Checks how a PNG stream is recognised and how many row bytes its header declares. Header builds
 * the start of a stream, and the table compares the declared size with sums worked out by hand.
 */
#include "files/PngFacts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tessaro {
namespace {

// The signature and an IHDR of the given fields, as a PNG stream starts.
std::vector<std::uint8_t> Header(std::uint32_t width, std::uint32_t height, std::uint8_t depth,
                                 std::uint8_t colourType, std::uint8_t interlace) {
    std::vector<std::uint8_t> png(kPngSignature.begin(), kPngSignature.end());
    // Appends four bytes, highest first, as PNG stores numbers: 13 becomes 0, 0, 0, 13.
    const auto word = [&](std::uint32_t v) {
        for (int shift : {24, 16, 8, 0})
            png.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    // The length of the IHDR data: two words of 4 bytes and five single bytes.
    word(13);
    png.insert(png.end(), {'I', 'H', 'D', 'R'});
    word(width);
    word(height);
    png.insert(png.end(), {depth, colourType, 0, 0, interlace});
    return png;
}

TEST(PngFacts, TheRowsIhdrDeclaresHaveAFilterByteEachInEveryInterlacePass) {
    const struct {
        std::uint32_t width, height;
        std::uint8_t depth, colourType, interlace;
        // Rows times one filter byte plus the pixels, rounded up to whole bytes: 10 pixels of 1
        // bit take 2 bytes, so the row takes 3. Zero is expected for an unknown colour type or an
        // empty side.
        std::uint64_t bytes;
    } cases[] = {
        {1, 1, 8, 6, 0, 1 * (1 + 4)},
        {3, 2, 8, 2, 0, 2 * (1 + 9)},
        {2, 1, 16, 2, 0, 1 * (1 + 12)},
        {10, 1, 1, 0, 0, 1 * (1 + 2)},
        {5, 3, 4, 3, 0, 3 * (1 + 3)},
        {7, 1, 8, 4, 0, 1 * (1 + 14)},
        // Adam7 over 8 x 8: passes of 1, 1, 2, 4, 8, 16 and 32 pixels in 15 rows.
        {8, 8, 8, 6, 1, 4 * 64 + 15},
        {1, 1, 8, 6, 1, 1 * (1 + 4)},  // only the first pass has a pixel
        {4, 4, 8, 5, 0, 0},            // no such colour type
        {0, 4, 8, 6, 0, 0},
    };
    for (const auto& c : cases) {
        const auto png = Header(c.width, c.height, c.depth, c.colourType, c.interlace);
        ASSERT_TRUE(IsPng(png));
        ASSERT_TRUE(HasPngHeader(png));
        EXPECT_EQ(PngDeclaredRowBytes(png), c.bytes)
            << c.width << " x " << c.height << " type " << int{c.colourType} << " interlace "
            << int{c.interlace};
    }
    auto png = Header(1, 1, 8, 6, 0);
    // Chunk types are case-sensitive, so one small letter makes it another chunk.
    png[kPngChunkTypeAt] = 'i';
    EXPECT_FALSE(HasPngHeader(png));
    png.pop_back();
    EXPECT_FALSE(HasPngHeader(png));
    png[0] = 0x88;
    EXPECT_FALSE(IsPng(png));
}

}  // namespace
}  // namespace tessaro
