#include "files/Adapt.h"

#include <algorithm>
#include <cstdint>

namespace tessaro {
namespace {

Colour Shown(Colour c, Colour transparent) {
    return c == kNoColour ? transparent : c;
}

// The source index under the centre of destination cell `i` of 32, for `size` source cells.
int Sample(int i, int size) {
    const auto centre = (2 * static_cast<std::int64_t>(i) + 1) * size / (2 * kIconSize);
    return static_cast<int>(std::min<std::int64_t>(centre, size - 1));
}

}  // namespace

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
    if (picture.width <= 0 || picture.height <= 0) return image;
    for (int y = 0; y < kIconSize; ++y) {
        const int sy = Sample(y, picture.height);
        for (int x = 0; x < kIconSize; ++x)
            image.setPixel(x, y, Shown(picture.at(Sample(x, picture.width), sy), transparent));
    }
    return image;
}

}  // namespace tessaro
