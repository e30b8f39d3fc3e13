#pragma once

#include "document/ImageAlgorithms.h"

namespace tessaro {

struct Editor;

// The whole-image operations, by their index in the "Immagine" menu `mnflip`.
enum ImageOperation {
    kFlipHorizontal = 0,  // pixel (x, y) := (31 - x, y)
    kFlipVertical = 1,    // pixel (x, y) := (x, 31 - y)
    kRotateRight = 2,     // clockwise: pixel (X, Y) := (Y, 31 - X)
    kRotateLeft = 3,      // counter-clockwise: pixel (X, Y) := (31 - Y, X)
    kInvert = 5,          // complement of every pixel that isn't the transparent colour
    kClear = 7,           // the background colour, and no committed picture
};

// Runs operation `index` (the separators 4 and 6, and unknown indexes, change nothing but
// still repaint and mark the document), records it, repaints the view and sets `Modified`.
// Without a committed picture nothing happens at all.
void RunImageOperation(Editor& editor, int index);

// Whether the "Immagine" items are enabled as the menu drops down.
bool ImageItemsEnabled(const Editor& editor);

// An arrow button: the document's image becomes the shift buffer `PicW` shifted by one pixel;
// then it repaints, records the change, sets `Modified` and refreshes `PicW`. Nothing without
// a committed picture.
void ShiftCommand(Editor& editor, Shift direction);

}  // namespace tessaro
