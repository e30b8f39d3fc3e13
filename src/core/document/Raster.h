#pragma once

#include "document/Image32.h"

namespace tessaro {

// Raster drawing on the 32 x 32 image. Coordinates are pixel columns and rows and may lie
// anywhere in int range: whatever falls outside 0..31 is clipped, never an error.

// Every pixel of the rectangle with corners (x0, y0) and (x1, y1), both included, in any order.
// True when a pixel changed.
bool FillRect(Image32& image, int x0, int y0, int x1, int y1, Colour colour);

// The one-pixel outline of that rectangle.
void DrawRectOutline(Image32& image, int x0, int y0, int x1, int y1, Colour colour);

// A one-pixel line from (x0, y0) to (x1, y1); both end pixels are always painted.
void DrawLine(Image32& image, int x0, int y0, int x1, int y1, Colour colour);

// The ellipse inscribed in the box whose opposite corner pixels are (x0, y0) and (x1, y1):
// centre at the box's middle (may end in .5), radii half the distances between the corner
// pixels. Touches all four sides of the box and never paints outside it; a box one pixel wide or
// high gives a straight run.
void DrawEllipse(Image32& image, int x0, int y0, int x1, int y1, Colour colour, bool filled);

// Recolours the 4-connected region of pixels that have exactly the colour of (x, y).
// A start outside the image fills nothing. Iterative: no recursion.
void FloodFill(Image32& image, int x, int y, Colour colour);

// All of `source` painted onto `target` with its top-left corner at (left, top), clipped.
void PaintImage(Image32& target, const Image32& source, int left, int top);

}  // namespace tessaro
