#include "editor/NewIcon.h"

#include "editor/Editor.h"
#include "files/Guard.h"
#include "history/History.h"
#include "tools/ViewCommands.h"

namespace tessaro {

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
