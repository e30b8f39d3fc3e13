#pragma once

#include "document/ImageAlgorithms.h"
#include "history/History.h"

namespace tessaro {

// The whole-image operations, by their index in the "Immagine" menu `mnflip`.
enum ImageOperation {
    kFlipHorizontal = 0,  // pixel (x, y) := (31 - x, y)
    kFlipVertical = 1,    // pixel (x, y) := (x, 31 - y)
    kRotateRight = 2,     // clockwise: pixel (X, Y) := (Y, 31 - X)
    kRotateLeft = 3,      // counter-clockwise: pixel (X, Y) := (31 - Y, X)
    kFirstSeparator = 4,
    kInvert = 5,  // complement of every pixel that isn't the transparent colour
    kSecondSeparator = 6,
    kClear = 7,  // the background colour, and no committed picture
};

// Runs `operation` and ends it with the commit step. The separators, and values outside the
// enumeration, change and record nothing but still repaint and set `Modified`. Without a
// committed picture nothing happens at all.
void RunImageOperation(EditParts edit, ImageOperation operation);

// Whether the "Immagine" items are enabled as the menu drops down.
bool ImageItemsEnabled(const Document& document);

// An arrow button: the document's image becomes the shift buffer `PicW` shifted by one pixel;
// the commit step ends the change, and `PicW` is the image again. Nothing without a committed
// picture.
void ShiftCommand(EditParts edit, Shift direction);

}  // namespace tessaro
