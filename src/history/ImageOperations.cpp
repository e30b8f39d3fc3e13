/*
 * Applies the whole-image operations and the one-pixel shifts to the document's 32 x 32 image.
 * RunImageOperation and ShiftCommand do nothing without a committed picture; a change is recorded
 * through AddUndo, repainted and flagged in Modified. The shifts paint from PicW rather than from
 * the document, and ShiftImage refreshes it at the end, so successive shifts build on each other.
 */
#include "history/ImageOperations.h"

#include "editor/Editor.h"
#include "history/History.h"
#include "tools/ViewCommands.h"

namespace tessaro {
namespace {

constexpr int kLast = kIconSize - 1;

// Paints all of `source` onto `target` with its top-left corner at (left, top), clipped.
void PaintAt(Image32& target, const Image32& source, int left, int top) {
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            target.setPixel(left + x, top + y, source.pixel(x, y));
}

void Operate(Editor& editor, int index) {
    IconDocument& document = editor.picReal;
    const Image32 before = document.image();
    Image32 PicTmp;
    switch (index) {
        case kFlipHorizontal:
        case kFlipVertical: {
            // The source is the committed picture and the target the working image, so no pixel is
            // overwritten before it is read: column 0 takes column 31, and column 31 still gets
            // the old column 0.
            const Image32& picture = document.committed()->image;
            for (int y = 0; y < kIconSize; ++y)
                for (int x = 0; x < kIconSize; ++x)
                    document.image().setPixel(x, y,
                                              index == kFlipHorizontal
                                                  ? picture.pixel(kLast - x, y)
                                                  : picture.pixel(x, kLast - y));
            AddUndo(editor);
            return;
        }
        case kRotateRight:
        case kRotateLeft:
            for (int y = 0; y < kIconSize; ++y)
                for (int x = 0; x < kIconSize; ++x) {
                    // Turning right sends the top left pixel (0, 0) to (31, 0), turning left sends
                    // it to (0, 31).
                    if (index == kRotateRight)
                        PicTmp.setPixel(kLast - y, x, before.pixel(x, y));
                    else
                        PicTmp.setPixel(y, kLast - x, before.pixel(x, y));
                }
            document.setCommitted(Picture{PicTmp, {}});
            AddUndo(editor);
            return;
        case kInvert:
            for (int y = 0; y < kIconSize; ++y)
                for (int x = 0; x < kIconSize; ++x) {
                    const Colour c = before.pixel(x, y);
                    if (c != editor.settings.TransparentColor)
                        document.image().setPixel(x, y, Complement(c));
                }
            AddUndo(editor);
            return;
        case kClear:
            document.setCommitted(std::nullopt);
            AddUndo(editor);
            // AddUndo has just committed the image as a picture, so it is dropped again to leave
            // the document without one.
            document.setCommitted(std::nullopt);
            return;
        default:
            return;
    }
}

}  // namespace

void RunImageOperation(Editor& editor, int index) {
    // The flips dereference the committed picture, so this check has to come first.
    if (!editor.picReal.hasPicture()) return;
    Operate(editor, index);
    RefreshView(editor);
    editor.Modified = true;
}

bool ImageItemsEnabled(const Editor& editor) {
    return editor.picReal.hasPicture();
}

void ShiftImage(Editor& editor, int x1, int y1, int x2, int y2) {
    PaintAt(editor.picReal.image(), editor.PicW, x1, y1);
    PaintAt(editor.picReal.image(), editor.PicW, x2, y2);
    RefreshView(editor);
    AddUndo(editor);
    editor.Modified = true;
    // The next shift paints from this copy; a stale one would bring back the image as it was
    // before.
    editor.PicW = editor.picReal.image();
}

void ShiftCommand(Editor& editor, Shift direction) {
    if (!editor.picReal.hasPicture()) return;
    switch (direction) {
        case Shift::Up:
            // The two offsets lie 32 apart, so together the paints cover the whole image: rows 1
            // to 31 land on rows 0 to 30, then row 0 lands on row 31.
            return ShiftImage(editor, 0, -1, 0, 31);
        case Shift::Down:
            return ShiftImage(editor, 0, 1, 0, -31);
        case Shift::Left:
            return ShiftImage(editor, -1, 0, 31, 0);
        case Shift::Right:
            return ShiftImage(editor, 1, 0, -31, 0);
    }
}

}  // namespace tessaro
