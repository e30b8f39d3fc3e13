/*
 * Decides whether the current document may be dropped, asking the user only when there is work to
 * lose.
 */
#include "files/Guard.h"

#include "files/SaveCommands.h"

namespace tessaro {
namespace {

bool WorthSaving(const Document& document, const Settings& settings) {
    if (!document.Modified) return false;
    for (const Colour c : document.picReal.image().pixels())
        if (c != settings.TransparentColor) return true;
    return false;
}

}  // namespace

bool ConfirmDiscard(SaveParts save, FailureIcon saveFailureIcon) {
    // A modified but wholly transparent picture passes here with its flag still set.
    if (!WorthSaving(save.document, save.settings)) return true;
    switch (save.services.messageBox("Vuoi salvare questa icona?", Services::Buttons::YesNoCancel,
                                     Services::Icon::Warning,
                                     "ATTENZIONE: NON HAI SALVATO IL TUO LAVORO")) {
        case Services::Answer::Yes:
            // The work the person asked to keep is discarded only once it is on disk.
            if (SaveAsCommand(save, saveFailureIcon) != SaveResult::Saved) return false;
            // With the flag cleared, a second call before further changes returns true without
            // asking again.
            save.document.Modified = false;
            return true;
        case Services::Answer::No:
            save.document.Modified = false;
            return true;
        // An answer other than Yes or No leaves the document as it was.
        default:
            return false;
    }
}

}  // namespace tessaro
