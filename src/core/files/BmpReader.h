#pragma once

#include "files/ByteSource.h"
#include "window/LoadedPicture.h"

namespace tessaro {

// Reads a BMP file (it starts with "BM") from `file`. Headers of 12 (OS/2), 40, 52, 56, 64
// (OS/2 2.x), 108 and 124 bytes; rows bottom-up or top-down; 1, 4 and 8 bits through a
// palette (indexes past a short palette are black), 16, 24 and 32 bits plain or through bit
// fields, each field scaled to 0..255 (an alpha field decides as `AlphaPixel` says); RLE8 and
// RLE4, where pixels the runs never set are transparent. Other files, and values no writer
// gives, are damaged.
//
// The declared size is checked before any pixel is read. Uncompressed rows are read where they
// lie: `PictureUse::IconSamples` reads only the 32 x 32 samples (`SampleIndex`) and has no size
// limit; `PictureUse::Whole` reads every row of a picture within `maxPictureBytes` at 4 bytes a
// pixel. Run-length data is decoded once, whole, within that limit, for either use. The messages
// are the picture loader's.
PictureLoad ReadBmp(ByteSource& file, PictureUse use, long long maxPictureBytes);

}  // namespace tessaro
