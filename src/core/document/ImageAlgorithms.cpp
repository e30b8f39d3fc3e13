#include "document/ImageAlgorithms.h"

#include "document/Raster.h"

namespace tessaro {
namespace {

constexpr int kLast = kIconSize - 1;

// Pixel (x, y) of the result is image's (x, y) moved by `move`: result(move(x, y)) := (x, y).
template <typename Move>
Image32 Moved(const Image32& image, Move move) {
    Image32 result;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const auto [toX, toY] = move(x, y);
            result.setPixel(toX, toY, image.pixel(x, y));
        }
    return result;
}

struct Point {
    int x;
    int y;
};

// Where the two paintings of a shift put the source's top-left corner: the first moves 31
// rows or columns into place, the second brings back the one that left the opposite edge.
struct ShiftPaintings {
    Point first;
    Point second;
};

ShiftPaintings PaintingsOf(Shift direction) {
    switch (direction) {
        case Shift::Up:
            return {{0, -1}, {0, 31}};
        case Shift::Down:
            return {{0, 1}, {0, -31}};
        case Shift::Left:
            return {{-1, 0}, {31, 0}};
        case Shift::Right:
            break;
    }
    return {{1, 0}, {-31, 0}};
}

}  // namespace

Image32 FlipHorizontal(const Image32& image) {
    return Moved(image, [](int x, int y) { return Point{kLast - x, y}; });
}

Image32 FlipVertical(const Image32& image) {
    return Moved(image, [](int x, int y) { return Point{x, kLast - y}; });
}

Image32 TurnRight(const Image32& image) {
    return Moved(image, [](int x, int y) { return Point{kLast - y, x}; });
}

Image32 TurnLeft(const Image32& image) {
    return Moved(image, [](int x, int y) { return Point{y, kLast - x}; });
}

Image32 Invert(const Image32& image, Colour spared) {
    Image32 result = image;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const Colour c = image.pixel(x, y);
            if (c != spared) result.setPixel(x, y, Complement(c));
        }
    return result;
}

Image32 ShiftImage(const Image32& image, Shift direction) {
    const ShiftPaintings paintings = PaintingsOf(direction);
    Image32 result = image;
    PaintImage(result, image, paintings.first.x, paintings.first.y);
    PaintImage(result, image, paintings.second.x, paintings.second.y);
    return result;
}

}  // namespace tessaro
