#pragma once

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

// The one-pixel shifts with wrap-around, as the arrow buttons give them.
enum class Shift { Up, Down, Left, Right };

// Paints the shift buffer `PicW` onto the document at (x1, y1) and again at (x2, y2),
// clipped, repaints, records the change, sets `Modified` and refreshes `PicW`.
void ShiftImage(Editor& editor, int x1, int y1, int x2, int y2);

// An arrow button: `ShiftImage` with its offsets; nothing without a committed picture.
void ShiftCommand(Editor& editor, Shift direction);

}  // namespace tessaro
