#include "files/Guard.h"

#include "editor/Editor.h"
#include "files/SaveCommands.h"
#include "history/History.h"
#include "tools/ViewCommands.h"

namespace tessaro {
namespace {

bool WorthSaving(const Editor& editor) {
    if (!editor.Modified) return false;
    for (const Colour c : editor.picReal.image().pixels())
        if (c != editor.settings.TransparentColor) return true;
    return false;
}

}  // namespace

bool ConfirmDiscard(Editor& editor) {
    if (!WorthSaving(editor)) return true;
    switch (editor.services.messageBox("Vuoi salvare questa icona?", Services::Buttons::YesNoCancel,
                                       Services::Icon::Warning,
                                       "ATTENZIONE: NON HAI SALVATO IL TUO LAVORO")) {
        case Services::Answer::Yes:
            // The work the person asked to keep is discarded only once it is on disk.
            if (SaveAsCommand(editor) != SaveResult::Saved) return false;
            editor.Modified = false;
            return true;
        case Services::Answer::No:
            editor.Modified = false;
            return true;
        default:
            return false;
    }
}

void NewIcon(Editor& editor) {
    if (!ConfirmDiscard(editor)) return;
    editor.Modified = false;
    editor.picReal.setCommitted(std::nullopt);
    editor.PicW = Image32(editor.picReal.background());
    StartHistory(editor);
    editor.FileName.clear();
    editor.picReal.setBackground(editor.settings.TransparentColor);
    // No committed picture: the image is the background alone, and the view shows just that.
    editor.picReal.setCommitted(std::nullopt);
    RefreshView(editor);
    editor.face.setPanelText(3, "Nuova icona");
}

}  // namespace tessaro
