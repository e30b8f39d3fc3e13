#pragma once

#include <cstdint>
#include <span>

#include "files/ByteSource.h"
#include "window/LoadedPicture.h"

namespace tessaro {

// True when `file` starts with a GIF signature, "GIF87a" or "GIF89a".
bool LooksLikeGif(std::span<const std::uint8_t> file);

struct GifDecoding {
    enum class Outcome { Decoded, Damaged, TooLarge, Unreadable };
    Outcome outcome = Outcome::Damaged;
    LoadedPicture picture;  // set when Decoded
};

// The first image of a GIF file on its logical screen, the picture's size (a screen side of 0
// takes the image's extent). Screen pixels the image does not cover, pixels its LZW data does
// not reach (data that ends early or turns corrupt) and pixels of the transparent index are
// kNoColour; indexes past the colour table are black. The image is cut at the screen's edges.
// Damaged when the header, a colour table or the image descriptor is cut short, a block is of no
// known kind, or the file ends before the first image or the trailer. A trailer before any
// image, or an image without data, gives the screen with no pixel set (Damaged when that screen
// has no size); a file that ends inside the image's data keeps the pixels it gave. Unreadable
// when a read of `file` fails.
//
// The file is read once, in order, a buffer at a time. `PictureUse::Whole` is TooLarge, before
// anything is decoded, when the screen or the image declares more than `maxWholePixels`
// pixels. IconSamples gives only the 32 x 32 samples of `SampleIndex` and IconCorner only the
// top-left corner; both hold the one row being decoded and have no size limit. Codes that fall
// in rows no output needs advance the LZW state without being turned into pixels, and the
// decoding stops after the last row that is needed.
GifDecoding DecodeGif(ByteSource& file, PictureUse use, long long maxWholePixels);

// The same, of a file's bytes in memory.
inline GifDecoding DecodeGif(std::span<const std::uint8_t> file, PictureUse use,
                             long long maxWholePixels) {
    MemoryByteSource source(file);
    return DecodeGif(source, use, maxWholePixels);
}

}  // namespace tessaro
