#include "editor/ToolbarDispatch.h"

#include "files/OpenCommands.h"
#include "files/SaveCommands.h"
#include "history/ImageOperations.h"

namespace tessaro {

void ToolbarCommand(FileParts file, const std::string& tag) {
    if (tag == "apri") {
        std::string name;
        CaricaIcona(file, name);
    } else if (tag == "salva") {
        SaveCommand(file);
    } else if (tag == "gira") {
        RunImageOperation(file.edit, kRotateRight);
    } else if (tag == "alto") {
        ShiftCommand(file.edit, Shift::Up);
    } else if (tag == "basso") {
        ShiftCommand(file.edit, Shift::Down);
    } else if (tag == "sx") {
        ShiftCommand(file.edit, Shift::Left);
    } else if (tag == "dx") {
        ShiftCommand(file.edit, Shift::Right);
    } else if (tag == "vert") {
        RunImageOperation(file.edit, kFlipVertical);
    } else if (tag == "oriz") {
        RunImageOperation(file.edit, kFlipHorizontal);
    }
}

}  // namespace tessaro
