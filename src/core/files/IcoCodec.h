#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/Image32.h"
#include "document/KeptImages.h"
#include "window/LoadedPicture.h"

namespace tessaro {

// At most this many bytes of an icon's other images travel with the document.
inline constexpr std::uint64_t kMaxKeptBytes = 16 * 1024 * 1024;

// An icon file whose 32 x 32 entry, at 32 bits per pixel, is `image`: pixels equal to
// `transparent` get alpha 0, colour bits 0 and AND-mask bit 1; every other pixel is opaque with
// its exact colour. The entries of `kept` surround it, byte for byte, in their order.
std::vector<std::uint8_t> EncodeIco(const Image32& image, Colour transparent,
                                    const KeptImages& kept = {});

// True when `file` starts like an icon file (reserved 0, type 1, at least one entry) or like a
// cursor file, which is one (type 2); a cursor's hot spot is not read.
bool LooksLikeIco(std::span<const std::uint8_t> file);

// The entry of an icon file the editor opens: the deepest 32 x 32 entry when there is one,
// else the first entry. Bitmap entries of 1, 4, 8, 24 and 32 bits per pixel (BI_RGB) up to
// 256 x 256 are read at the size their own header gives; the AND mask marks the transparent
// pixels, except at 32 bits, where alpha does unless every alpha byte is 0. An AND mask cut
// short, by the entry's declared size or by the end of the file, leaves the pixels it does not
// reach opaque; the colour data must be whole. A PNG entry is handed over whole. Data outside
// the file or the entry's declared size is never read. At 32 bits alpha decides as `AlphaPixel`
// says. An icon file (not a cursor) that opens also gives its other images, undecoded.
struct IcoDecoding {
    std::optional<LoadedPicture> picture;  // a bitmap entry, decoded with its mask applied
    std::vector<std::uint8_t> png;         // a PNG-compressed entry, for the caller to decode
    std::string error;                     // Italian; "" when `picture` or `png` is set
    KeptImages others;                     // `source` left ""
};
IcoDecoding DecodeIco(std::span<const std::uint8_t> file);

// A file that is one PNG picture, as many icons on the web are, read as a PNG entry would be.
IcoDecoding DecodePngIcon(std::span<const std::uint8_t> file);

}  // namespace tessaro
