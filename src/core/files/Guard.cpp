#include "files/Guard.h"

#include "editor/Editor.h"
#include "files/SaveCommands.h"

namespace tessaro {
namespace {

bool WorthSaving(const Editor& editor) {
    if (!editor.Modified) return false;
    for (const Colour c : editor.picReal.image().pixels())
        if (c != editor.settings.TransparentColor) return true;
    return false;
}

}  // namespace

bool ConfirmDiscard(Editor& editor, FailureIcon saveFailureIcon) {
    if (!WorthSaving(editor)) return true;
    switch (editor.services.messageBox("Vuoi salvare questa icona?", Services::Buttons::YesNoCancel,
                                       Services::Icon::Warning,
                                       "ATTENZIONE: NON HAI SALVATO IL TUO LAVORO")) {
        case Services::Answer::Yes:
            // The work the person asked to keep is discarded only once it is on disk.
            if (SaveAsCommand(editor, saveFailureIcon) != SaveResult::Saved) return false;
            editor.Modified = false;
            return true;
        case Services::Answer::No:
            editor.Modified = false;
            return true;
        default:
            return false;
    }
}

}  // namespace tessaro
