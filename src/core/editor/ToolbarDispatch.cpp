#include "editor/ToolbarDispatch.h"

#include "editor/Editor.h"
#include "files/OpenCommands.h"
#include "files/SaveCommands.h"
#include "history/ImageOperations.h"

namespace tessaro {

void ToolbarCommand(Editor& editor, const std::string& tag) {
    if (tag == "apri") {
        std::string name;
        CaricaIcona(editor, name);
    } else if (tag == "salva") {
        SaveCommand(editor);
    } else if (tag == "gira") {
        RunImageOperation(editor, kRotateRight);
    } else if (tag == "alto") {
        ShiftCommand(editor, Shift::Up);
    } else if (tag == "basso") {
        ShiftCommand(editor, Shift::Down);
    } else if (tag == "sx") {
        ShiftCommand(editor, Shift::Left);
    } else if (tag == "dx") {
        ShiftCommand(editor, Shift::Right);
    } else if (tag == "vert") {
        RunImageOperation(editor, kFlipVertical);
    } else if (tag == "oriz") {
        RunImageOperation(editor, kFlipHorizontal);
    }
}

}  // namespace tessaro
