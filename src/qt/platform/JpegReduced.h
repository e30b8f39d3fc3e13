#pragma once

#include <string>

#include "files/LoadedPicture.h"

namespace tessaro {

// A large JPEG only ends up as 32 x 32 pixels, so it is decoded by libjpeg at 1/2, 1/4 or 1/8
// of its size instead of whole (which Qt refuses above 128 MB anyway). libjpeg's reduced
// decoding averages each 2 x 2 to 8 x 8 block; nothing else smooths the picture.

// JPEGs of more pixels than this are reduced.
inline constexpr long long kReduceAbovePixels = 4'000'000;
// A reduced picture keeps at least this many pixels on each side.
inline constexpr int kReducedMinSide = 256;

// The divisor for a JPEG of `width` x `height` pixels: 1 (decode whole), 2, 4 or 8; the largest
// that keeps kReducedMinSide pixels on each side (sides round up, as libjpeg does).
int JpegReduction(int width, int height);

struct ReducedJpeg {
    enum class Outcome {
        NotReduced,  // no reduction applies: the data is whole, the file left to Qt's reader
        Decoded,     // `picture` holds the reduced picture
        Unreadable,  // the file cannot be opened
        Invalid,     // libjpeg refuses the data
        Truncated,   // the file ends before its picture does
        TooLarge,    // the reduced picture, or libjpeg's working memory, passes 128 MB
    };
    Outcome outcome = Outcome::NotReduced;
    LoadedPicture picture;
};

// Reads the JPEG file at `path` at the reduction its declared size calls for, as RGB (grey and
// CMYK sources converted as Qt's reader converts them). A file no reduction applies to is read
// too, its pixels dropped: Truncated or Invalid when its data is not whole. EXIF orientation is
// not applied, as Qt's reader does not apply it by default.
ReducedJpeg DecodeReducedJpeg(const std::string& path);

}  // namespace tessaro
