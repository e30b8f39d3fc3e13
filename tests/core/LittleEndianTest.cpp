/*
 * Checks the little-endian readers and writers against each other and against fixed bytes, then
 * the readers alone at and past the end of their data.
 */
#include "files/LittleEndian.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace tessaro {
namespace {

TEST(LittleEndian, ReadsBackWhatTheWritersWrote) {
    const std::uint32_t values[] = {0,      1,      0x80,       0xFF,       0x1234,
                                    0x8000, 0xFFFF, 0x12345678, 0x80000000, 0xFFFFFFFF};
    for (std::uint32_t v : values) {
        // The leading byte puts the 16-bit value at offset 1 and the 32-bit one at 3. 0x12345678
        // gives EE 78 56 78 56 34 12, so Put16 keeps only the low half, 0x5678.
        std::vector<std::uint8_t> out = {0xEE};  // at an odd offset
        Put16(out, v);
        Put32(out, v);
        EXPECT_EQ(Get16(out, 1), v & 0xFFFF) << std::hex << v;
        EXPECT_EQ(Get32(out, 3), v) << std::hex << v;
        EXPECT_EQ(GetSigned32(out, 3), static_cast<std::int32_t>(v)) << std::hex << v;
    }
    const std::vector<std::uint8_t> bytes = {0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(Get16(bytes, 0), 0x0201) << "least significant byte first";
    EXPECT_EQ(Get32(bytes, 0), 0x04030201u);
    const std::vector<std::uint8_t> minusTwo = {0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(GetSigned32(minusTwo, 0), -2);
}

// The bytes after the span's end are there in memory; a read must not see them.
TEST(LittleEndian, NeverReadsPastTheEndOfItsBytes) {
    // Near the largest offset, at + 1 or at + 3 wraps round to a small index, so a bounds check
    // that adds first would let the read through.
    constexpr std::size_t kFar = std::numeric_limits<std::size_t>::max();
    const std::array<std::uint8_t, 8> memory = {0x11, 0x22, 0x33, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    const std::span<const std::uint8_t> three(memory.data(), 3);
    // Bytes beyond the span count as zero and those inside still count: at offset 1 the 32-bit
    // read finds 0x22 and 0x33 and gives 0x00003322.
    const struct {
        std::size_t at;
        std::uint32_t as16, as32;
    } cases[] = {
        {0, 0x2211, 0x00332211}, {1, 0x3322, 0x00003322},
        {2, 0x0033, 0x00000033}, {3, 0, 0},
        {kFar - 1, 0, 0},        {kFar, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Get16(three, c.at), c.as16) << c.at;
        EXPECT_EQ(Get32(three, c.at), c.as32) << c.at;
    }
    EXPECT_EQ(Get32(std::span<const std::uint8_t>(), 0), 0u);
}

}  // namespace
}  // namespace tessaro
