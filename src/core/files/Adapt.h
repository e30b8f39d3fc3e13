#pragma once

#include "document/Image32.h"
#include "window/LoadedPicture.h"

namespace tessaro {

// `picture` at its own size with its top-left pixel at (0, 0), cut at the icon's edges; the
// rest, and every pixel the picture leaves transparent, is `transparent`.
Image32 PlaceAtOrigin(const LoadedPicture& picture, Colour transparent);

// The source index under the centre of icon cell `i` (0..31) along an axis of `size` > 0
// source pixels: the stretch's one sampling rule, for readers that sample while decoding.
int SampleIndex(int i, int size);

// The whole `picture` stretched into 32 x 32, each axis on its own, by nearest neighbour:
// icon pixel (x, y) takes the picture's pixel under its centre. Pixels the picture leaves
// transparent come out as `transparent`. An empty picture gives all `transparent`.
Image32 StretchToIcon(const LoadedPicture& picture, Colour transparent);

}  // namespace tessaro
