#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tessaro {

// Decodes `file` as a JPEG through the loader's JPEG path, whole, for the icon's samples and for
// the icon's corner. Each decoding is refused, or gives a sane picture: whole within 128 MB at
// 4 bytes a pixel, 32 x 32 samples, a corner of at most 32 x 32, one colour a pixel. Where the
// whole picture decodes, the samples adapt and the corner opens as it does. "" when that
// holds, else what failed.
std::string CheckJpegReader(std::span<const std::uint8_t> file);

// Sets a field of the frame header (sides, components' sampling) or the restart interval of
// `data` to a value at the edges libjpeg and the bounds check, in place; the size of `data`.
std::size_t MutateJpegHeader(std::uint8_t* data, std::size_t size, unsigned seed);

}  // namespace tessaro
