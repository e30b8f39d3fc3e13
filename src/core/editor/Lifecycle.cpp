/*
 * Covers the main window's start and end. At startup the colours come first, then the view is
 * marked ready and the history started. Closing may be refused through the unsaved-work guard;
 * unloading writes the options and empties the history.
 */
#include "editor/Lifecycle.h"

#include "editor/Editor.h"
#include "files/Guard.h"
#include "history/History.h"
#include "settings/Options.h"
#include "settings/WRini.h"

namespace tessaro {

void InitialColours(Editor& editor) {
    const Colour transparent = editor.settings.TransparentColor;
    editor.face.showWell(Well::Mask, transparent);
    editor.paint.colours.setWell(Well::Left, kBlack, editor.face);
    editor.paint.colours.setWell(Well::Right, kWhite, editor.face);
    // Also rebuilds the image through clear(), so it shows the new background at once.
    editor.document.picReal.setBackground(transparent);
}

void ViewReadyAndBlank(EditParts edit) {
    edit.viewState.ViewReady = true;
    StartHistory(edit);
    DropCommitted(edit);
    edit.face.setPanelText(Panel::PointerColour, "Nuova icona");
}

bool MayClose(SaveParts save, CloseReason reason) {
    // Session end and task manager skip the question and may close at once.
    if (reason == CloseReason::User || reason == CloseReason::Program) return ConfirmDiscard(save);
    return true;
}

void Unload(const Settings& settings, const ViewState& viewState, History& history, WRini& ini) {
    WriteOptions(ini, settings, viewState.ShowGrid);
    history.RedoList.clear();
    history.UndoList.clear();
    // The journal is optional, and is told only after both lists are empty.
    if (history.journal) history.journal->cleared();
}

}  // namespace tessaro
