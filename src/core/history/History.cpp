#include "history/History.h"

namespace tessaro {
namespace {

void ShowButtons(EditParts edit, bool undo, bool redo) {
    edit.history.cmdUndoEnabled = undo;
    edit.history.CmdRedoEnabled = redo;
    edit.face.showHistoryButtons(undo, redo);
}

void Restore(Document& document, const Picture& picture) {
    document.picReal.setCommitted(picture);
    document.PicW = document.picReal.image();
}

}  // namespace

void AddUndo(EditParts edit) {
    auto& undo = edit.history.UndoList;
    // A limit below zero (a hand-edited INI file) must not erase from an empty list.
    if (!undo.empty() && static_cast<long>(undo.size()) > edit.settings.UndoLevels)
        undo.erase(undo.begin());
    IconDocument& picReal = edit.document.picReal;
    picReal.commit();
    undo.push_back(*picReal.committed());
    edit.history.RedoList.clear();
    ShowButtons(edit, true, false);
}

void CommitEdit(EditParts edit) {
    AddUndo(edit);
    RefreshView(edit);
    edit.document.Modified = true;
}

void Undo(EditParts edit) {
    auto& undo = edit.history.UndoList;
    if (undo.size() < 2) return;
    Restore(edit.document, undo[undo.size() - 2]);
    edit.history.RedoList.push_back(std::move(undo.back()));
    undo.pop_back();
    ShowButtons(edit, undo.size() > 1, true);
    RefreshView(edit);
}

void Redo(EditParts edit) {
    auto& redo = edit.history.RedoList;
    if (redo.empty()) return;
    Restore(edit.document, redo.back());
    edit.history.UndoList.push_back(std::move(redo.back()));
    redo.pop_back();
    ShowButtons(edit, true, !redo.empty());
    RefreshView(edit);
}

void StartHistory(EditParts edit) {
    edit.history.UndoList.clear();
    AddUndo(edit);
    ShowButtons(edit, false, false);
}

}  // namespace tessaro
