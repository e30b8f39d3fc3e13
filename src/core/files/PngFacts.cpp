/*
 * Works out from the IHDR fields how many bytes the PNG's rows take once inflated, either in one
 * go or summed over the seven interlace passes.
 */
#include "files/PngFacts.h"

namespace tessaro {

std::uint64_t PngDeclaredRowBytes(std::span<const std::uint8_t> png) {
    const std::uint64_t width = PngWord(png, kPngWidthAt);
    const std::uint64_t height = PngWord(png, kPngHeightAt);
    const unsigned channels = PngChannels(png[kPngColourTypeAt]);
    if (channels == 0) return 0;
    const std::uint64_t bits = std::uint64_t{channels} * png[kPngDepthAt];
    // Rounds each row up to whole bytes: 3 pixels of 1 bit in 2 rows take 2 * (1 + 10 / 8) = 4.
    const auto rows = [&](std::uint64_t w, std::uint64_t h) {
        return w == 0 || h == 0 ? 0 : h * (1 + (w * bits + 7) / 8);
    };
    if (png[kPngInterlaceAt] == 0) return rows(width, height);
    // Adam7: first column, first row, column step and row step of each pass.
    constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::uint64_t total = 0;
    for (const auto& p : kPasses) {
        // Width 5 gives the second pass (5 - 4 + 7) / 8 = 1 column; the test before it keeps the
        // unsigned subtraction from wrapping.
        const std::uint64_t w = width > std::uint64_t(p[0]) ? (width - p[0] + p[2] - 1) / p[2] : 0;
        const std::uint64_t h =
            height > std::uint64_t(p[1]) ? (height - p[1] + p[3] - 1) / p[3] : 0;
        total += rows(w, h);
    }
    return total;
}

}  // namespace tessaro
