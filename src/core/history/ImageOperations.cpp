/*
 * Applies whole-image operations and one-pixel shifts to the document's picture. A change is
 * computed first and then handed to `CommitEdit`, which records it, repaints and marks the
 * document modified. Without a committed picture both commands return before touching anything.
 */
#include "history/ImageOperations.h"

namespace tessaro {

void RunImageOperation(EditParts edit, ImageOperation operation) {
    IconDocument& document = edit.document.picReal;
    // The flips dereference `committed()`, so a document without one must be turned away here.
    if (!document.hasPicture()) return;
    // The flips paint the committed picture, the turns and the inversion read the current image.
    switch (operation) {
        case kFlipHorizontal:
            document.image() = FlipHorizontal(document.committed()->image);
            break;
        case kFlipVertical:
            document.image() = FlipVertical(document.committed()->image);
            break;
        case kRotateRight:
            document.setCommitted(Picture{TurnRight(document.image()), {}});
            break;
        case kRotateLeft:
            document.setCommitted(Picture{TurnLeft(document.image()), {}});
            break;
        case kInvert:
            document.image() = Invert(document.image(), edit.settings.TransparentColor);
            break;
        case kClear:
            document.setCommitted(std::nullopt);
            break;
        default:
            RefreshView(edit.view());
            edit.document.Modified = true;
            return;
    }
    CommitEdit(edit);
    // The cleared image is recorded, yet no committed picture stays behind it.
    if (operation == kClear) DropCommitted(edit);
}

bool ImageItemsEnabled(const Document& document) {
    return document.picReal.hasPicture();
}

void ShiftCommand(EditParts edit, Shift direction) {
    Document& document = edit.document;
    if (!document.picReal.hasPicture()) return;
    document.picReal.image() = ShiftImage(document.PicW, direction);
    CommitEdit(edit);
    // The next shift reads `PicW`, not the image, so it must take the shifted result: two presses
    // in one direction then move the picture two pixels, not one.
    document.PicW = document.picReal.image();
}

}  // namespace tessaro
