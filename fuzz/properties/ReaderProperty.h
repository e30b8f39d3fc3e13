#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tessaro {

// Reads `file` with the BMP reader (or the GIF reader) for each use: whole, for the icon's
// samples and for the icon's corner. Each reading is refused with a message, or gives a sane
// picture: of at least one pixel a side, whole within the reader's bound of 128 MB at 4 bytes a
// pixel, 32 x 32 samples, a corner of at most 32 x 32, one value a pixel, each a colour or
// kNoColour. Where the whole picture reads, the samples stretch to the icon it stretches to and
// the corner opens as it opens. "" when that holds, else what failed.
std::string CheckBmpReader(std::span<const std::uint8_t> file);
std::string CheckGifReader(std::span<const std::uint8_t> file);

// Mutates the header fields a reader checks first (sizes, depths, flags, offsets) to values at
// the edges they check, in place; the new size of `data`, at most `maxSize`.
std::size_t MutateBmpHeader(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                            unsigned seed);
std::size_t MutateGifHeader(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                            unsigned seed);

}  // namespace tessaro
