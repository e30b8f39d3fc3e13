#include "history/ImageOperations.h"

#include "editor/Editor.h"
#include "history/History.h"
#include "tools/ViewCommands.h"

namespace tessaro {
namespace {

// The operation's image: the flips paint the committed picture, the turns and the inversion
// read the current image.
void Operate(Editor& editor, int index) {
    IconDocument& document = editor.picReal;
    switch (index) {
        case kFlipHorizontal:
            document.image() = FlipHorizontal(document.committed()->image);
            return AddUndo(editor);
        case kFlipVertical:
            document.image() = FlipVertical(document.committed()->image);
            return AddUndo(editor);
        case kRotateRight:
            document.setCommitted(Picture{TurnRight(document.image()), {}});
            return AddUndo(editor);
        case kRotateLeft:
            document.setCommitted(Picture{TurnLeft(document.image()), {}});
            return AddUndo(editor);
        case kInvert:
            document.image() = Invert(document.image(), editor.settings.TransparentColor);
            return AddUndo(editor);
        case kClear:
            document.setCommitted(std::nullopt);
            AddUndo(editor);
            document.setCommitted(std::nullopt);
            return;
        default:
            return;
    }
}

}  // namespace

void RunImageOperation(Editor& editor, int index) {
    if (!editor.picReal.hasPicture()) return;
    Operate(editor, index);
    RefreshView(editor);
    editor.Modified = true;
}

bool ImageItemsEnabled(const Editor& editor) {
    return editor.picReal.hasPicture();
}

void ShiftCommand(Editor& editor, Shift direction) {
    if (!editor.picReal.hasPicture()) return;
    editor.picReal.image() = ShiftImage(editor.PicW, direction);
    RefreshView(editor);
    AddUndo(editor);
    editor.Modified = true;
    editor.PicW = editor.picReal.image();
}

}  // namespace tessaro
