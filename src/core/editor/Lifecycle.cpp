#include "editor/Lifecycle.h"

#include "editor/Editor.h"
#include "files/Guard.h"
#include "history/History.h"
#include "settings/Options.h"
#include "settings/WRini.h"

namespace tessaro {

void InitialColours(Editor& editor) {
    const Colour transparent = editor.settings.TransparentColor;
    editor.PicTestBackColor = transparent;
    editor.face.showWell(2, transparent);
    editor.PicMouse[0] = kBlack;
    editor.PicMouse[1] = kWhite;
    editor.face.showWell(0, kBlack);
    editor.face.showWell(1, kWhite);
    editor.RightColor = kWhite;
    editor.LeftColor = kBlack;
    editor.picReal.setBackground(transparent);
}

void ViewReadyAndBlank(Editor& editor) {
    editor.ViewReady = true;
    StartHistory(editor);
    editor.picReal.setCommitted(std::nullopt);
    editor.face.setPanelText(3, "Nuova icona");
}

bool MayClose(Editor& editor, CloseReason reason) {
    if (reason == CloseReason::User || reason == CloseReason::Program)
        return ConfirmDiscard(editor);
    return true;
}

void Unload(Editor& editor, WRini& ini) {
    WriteOptions(ini, editor.settings, editor.ShowGrid);
    editor.RedoList.clear();
    editor.UndoList.clear();
}

}  // namespace tessaro
