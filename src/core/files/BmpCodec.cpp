/*
 * Builds a 24-bit BMP in memory by appending the file header, the info header and then the pixel
 * rows to one byte vector, so the order of the calls is the file's layout.
 */
#include "files/BmpCodec.h"

#include "files/LittleEndian.h"

namespace tessaro {

std::vector<std::uint8_t> EncodeBmp24(const Image32& image) {
    constexpr std::uint32_t kFileHeaderBytes = 14;
    constexpr std::uint32_t kInfoHeaderBytes = 40;
    // With 32 pixels a row takes 96 bytes, (96 + 3) / 4 * 4 = 96, so no padding arises at that
    // size.
    constexpr std::uint32_t kRowBytes = (kIconSize * 3 + 3) / 4 * 4;  // padded to 4 bytes
    constexpr std::uint32_t kPixelBytes = kRowBytes * kIconSize;
    constexpr std::uint32_t kPixelOffset = kFileHeaderBytes + kInfoHeaderBytes;
    constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

    std::vector<std::uint8_t> out;
    out.reserve(kPixelOffset + kPixelBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, kPixelOffset + kPixelBytes);  // file size
    Put32(out, 0);                           // reserved
    Put32(out, kPixelOffset);

    Put32(out, kInfoHeaderBytes);
    Put32(out, kIconSize);  // width
    Put32(out, kIconSize);  // height, positive: rows bottom-up
    Put16(out, 1);          // planes
    Put16(out, 24);         // bits per pixel
    Put32(out, 0);          // BI_RGB
    Put32(out, kPixelBytes);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, 0);  // colours used
    Put32(out, 0);  // colours important

    // The positive height declared above makes readers take the first stored row as the bottom
    // one, so y runs downwards to 0.
    for (int y = kIconSize - 1; y >= 0; --y) {
        for (int x = 0; x < kIconSize; ++x) {
            const auto rgb = SplitRgb(image.pixel(x, y));
            // BMP stores each pixel as blue, green, red.
            out.insert(out.end(), {rgb[2], rgb[1], rgb[0]});
        }
        out.insert(out.end(), kRowBytes - kIconSize * 3, 0);
    }
    return out;
}

}  // namespace tessaro
