#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "document/Colour.h"
#include "document/Image32.h"
#include "document/KeptImages.h"

namespace tessaro {

// A picture as a file gave it, at its own size.
struct LoadedPicture {
    int width = 0;
    int height = 0;
    // Row-major, top row first; kNoColour where the picture leaves the pixel transparent.
    std::vector<Colour> pixels;

    Colour at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// What a picture is read for: the whole of it at its own size; only what `StretchToIcon` reads
// of it, which may come back as just those samples: a 32 x 32 picture whose pixel (x, y) is the
// whole picture's pixel under icon cell (x, y), so that the stretch gives the same icon; or only
// what `PlaceAtOrigin` keeps of it, which may come back as just its top-left corner of at most
// 32 x 32 pixels, so that opening gives the same icon.
enum class PictureUse { Whole, IconSamples, IconCorner };

// A picture of `width` x `height` read for `use`, at the size that use gives it, with no pixel set.
inline LoadedPicture TransparentFor(int width, int height, PictureUse use) {
    LoadedPicture picture;
    picture.width = use == PictureUse::Whole        ? width
                    : use == PictureUse::IconCorner ? std::min(kIconSize, width)
                                                    : kIconSize;
    picture.height = use == PictureUse::Whole        ? height
                     : use == PictureUse::IconCorner ? std::min(kIconSize, height)
                                                     : kIconSize;
    picture.pixels.assign(
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height),
        kNoColour);
    return picture;
}

// The outcome of reading a picture file: a picture, or the error's description for the user.
struct PictureLoad {
    std::optional<LoadedPicture> picture;
    std::string error;  // Italian, one sentence; "" when `picture` is set
    KeptImages others;  // an icon file's images other than `picture`, undecoded
};

}  // namespace tessaro
