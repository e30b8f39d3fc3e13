/*
 * Fits a loaded picture to the icon's fixed size, either by cropping or by nearest-neighbour
 * sampling. Both ways start from an image filled with the transparent colour and pass each copied
 * pixel through Shown.
 */
#include "files/Adapt.h"

#include <algorithm>
#include <cstdint>

namespace tessaro {
namespace {

Colour Shown(Colour c, Colour transparent) {
    return c == kNoColour ? transparent : c;
}

}  // namespace

int SampleIndex(int i, int size) {
    // Cell 0 of 64 source pixels gives 1 * 64 / 64 = 1. The 64-bit product cannot overflow for
    // large sizes.
    const auto centre = (2 * static_cast<std::int64_t>(i) + 1) * size / (2 * kIconSize);
    return static_cast<int>(std::min<std::int64_t>(centre, size - 1));
}

Image32 PlaceAtOrigin(const LoadedPicture& picture, Colour transparent) {
    Image32 image(transparent);
    const int width = std::min(picture.width, kIconSize);
    const int height = std::min(picture.height, kIconSize);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, Shown(picture.at(x, y), transparent));
    return image;
}

Image32 StretchToIcon(const LoadedPicture& picture, Colour transparent) {
    Image32 image(transparent);
    // Must come before sampling: with size 0, SampleIndex would return -1.
    if (picture.width <= 0 || picture.height <= 0) return image;
    for (int y = 0; y < kIconSize; ++y) {
        const int sy = SampleIndex(y, picture.height);
        for (int x = 0; x < kIconSize; ++x)
            image.setPixel(x, y, Shown(picture.at(SampleIndex(x, picture.width), sy), transparent));
    }
    return image;
}

}  // namespace tessaro
