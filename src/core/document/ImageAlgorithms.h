#pragma once

#include "document/Image32.h"

namespace tessaro {

// Whole-image algorithms on the 32 x 32 image. Each returns a new image and leaves its input
// alone; "from (a, b)" says which input pixel the result's pixel (x, y) holds.

// Mirrored left to right: pixel (x, y) from (31 - x, y).
Image32 FlipHorizontal(const Image32& image);

// Mirrored top to bottom: pixel (x, y) from (x, 31 - y).
Image32 FlipVertical(const Image32& image);

// A quarter turn clockwise: pixel (x, y) from (y, 31 - x); the top row becomes the right-hand
// column.
Image32 TurnRight(const Image32& image);

// A quarter turn counter-clockwise: pixel (x, y) from (31 - y, x); the top row becomes the
// left-hand column, read from bottom to top.
Image32 TurnLeft(const Image32& image);

// Pixel (x, y) is Complement(c) for c the input's (x, y), except where c is exactly `spared`,
// which stays. A complement that equals `spared` is kept too, so this need not undo itself.
Image32 Invert(const Image32& image, Colour spared);

// The one-pixel shifts with wrap-around.
enum class Shift { Up, Down, Left, Right };

// Every pixel moves one step towards `direction`; what leaves one edge comes back at the
// opposite one. Pixel (x, y) from: up (x, (y + 1) mod 32), down (x, (y + 31) mod 32), left
// ((x + 1) mod 32, y), right ((x + 31) mod 32, y).
Image32 ShiftImage(const Image32& image, Shift direction);

}  // namespace tessaro
