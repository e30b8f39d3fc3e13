#pragma once

#include <cstdint>
#include <span>

#include "window/LoadedPicture.h"

namespace tessaro {

// True when `file` starts with a GIF signature, "GIF87a" or "GIF89a".
bool LooksLikeGif(std::span<const std::uint8_t> file);

struct GifDecoding {
    enum class Outcome { Decoded, Damaged, TooLarge };
    Outcome outcome = Outcome::Damaged;
    LoadedPicture picture;  // set when Decoded
};

// The first image of a GIF file on its logical screen, the picture's size (a screen side of 0
// takes the image's extent). Screen pixels the image does not cover, pixels its LZW data does
// not reach (data that ends early or turns corrupt) and pixels of the transparent index are
// kNoColour; indexes past the colour table are black. The image is cut at the screen's edges.
// TooLarge, before anything is decoded, when the screen or the image declares more than
// `maxPixels` pixels. Damaged when the header is cut short, no image comes before the trailer,
// or the file ends before the image's data does. IconSamples gives only the 32 x 32 samples
// of `SampleIndex`, kept as the rows are decoded.
GifDecoding DecodeGif(std::span<const std::uint8_t> file, PictureUse use, long long maxPixels);

}  // namespace tessaro
