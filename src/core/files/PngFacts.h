#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tessaro {

// What our PNG checks read of a PNG stream before it is decoded: its signature, the IHDR chunk
// right after it, and the size its image data may inflate to.

inline constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P',  'N',  'G',
                                                              '\r', '\n', 0x1A, '\n'};

// The signature, then IHDR: length 13, "IHDR", width, height (big-endian), bit depth, colour
// type, compression, filter, interlace; the offsets are from the stream's first byte.
inline constexpr std::size_t kPngHeaderBytes = 8 + 8 + 13;
inline constexpr std::size_t kPngChunkTypeAt = 12;
inline constexpr std::size_t kPngWidthAt = 16;
inline constexpr std::size_t kPngHeightAt = 20;
inline constexpr std::size_t kPngDepthAt = 24;
inline constexpr std::size_t kPngColourTypeAt = 25;
inline constexpr std::size_t kPngInterlaceAt = 28;

// Bytes the image data may inflate to past what IHDR declares, for writers that pad.
inline constexpr std::uint64_t kPngInflatePadding = 4096;

// True when `data` starts with the signature.
inline bool IsPng(std::span<const std::uint8_t> data) {
    return data.size() >= kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), data.begin());
}

// True when `data` holds the whole of IHDR where it must be (the signature is not checked).
inline bool HasPngHeader(std::span<const std::uint8_t> data) {
    return data.size() >= kPngHeaderBytes && data[kPngChunkTypeAt] == 'I' &&
           data[kPngChunkTypeAt + 1] == 'H' && data[kPngChunkTypeAt + 2] == 'D' &&
           data[kPngChunkTypeAt + 3] == 'R';
}

// Big-endian, as PNG holds it; the caller has checked that the bytes are there.
inline std::uint32_t PngWord(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

// Samples a pixel of colour type `colourType` holds: grey 1, RGB 3, palette 1, grey and alpha
// 2, RGBA 4; 0 for a type PNG does not have.
inline unsigned PngChannels(std::uint8_t colourType) {
    switch (colourType) {
        case 0:
        case 3:
            return 1;
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 0;
    }
}

// Bytes of filtered rows the IHDR of `png` declares (a filter byte before each row of each
// interlace pass), 0 when it cannot be told. The caller has checked that IHDR is there.
std::uint64_t PngDeclaredRowBytes(std::span<const std::uint8_t> png);

}  // namespace tessaro
