/*
 * Maps each toolbar tag to a picture and a function, and runs that function when the tag comes in.
 * The rows for turning, shifting and mirroring hand on just the edit part of FileParts, while
 * opening takes the whole and saving its save part.
 */
#include "editor/ToolbarDispatch.h"

#include "files/OpenCommands.h"
#include "files/SaveCommands.h"
#include "history/ImageOperations.h"

namespace tessaro {

// ToolbarRow holds plain function pointers, so these lambdas cannot capture; what a command needs
// has to come through FileParts.
const std::array<ToolbarRow, 9> kToolbar{{
    {"apri", &kOpenPicture,
     [](FileParts file) {
         std::string name;
         CaricaIcona(file, name);
     }},
    {"salva", &kSavePicture, [](FileParts file) { SaveCommand(file.save()); }},
    {"gira", &kTurnPicture, [](FileParts file) { RunImageOperation(file.edit, kRotateRight); }},
    {"alto", &kUpPicture, [](FileParts file) { ShiftCommand(file.edit, Shift::Up); }},
    {"basso", &kDownPicture, [](FileParts file) { ShiftCommand(file.edit, Shift::Down); }},
    {"sx", &kLeftPicture, [](FileParts file) { ShiftCommand(file.edit, Shift::Left); }},
    {"dx", &kRightPicture, [](FileParts file) { ShiftCommand(file.edit, Shift::Right); }},
    {"vert", &kMirrorVerticalPicture,
     [](FileParts file) { RunImageOperation(file.edit, kFlipVertical); }},
    {"oriz", &kMirrorHorizontalPicture,
     [](FileParts file) { RunImageOperation(file.edit, kFlipHorizontal); }},
}};

void ToolbarCommand(FileParts file, const std::string& tag) {
    for (const ToolbarRow& row : kToolbar)
        if (row.tag == tag) return row.command(file);
}

}  // namespace tessaro
