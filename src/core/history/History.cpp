/*
 * Keeps undo and redo as two lists of whole pictures. The last entry of `UndoList` stands for the
 * current state, so a step back needs two entries and shows the one before the last. Undo and redo
 * move a snapshot from the end of one list to the end of the other, while a new edit empties the
 * redo list. The journal, when set, is told after the lists have changed.
 */
#include "history/History.h"

namespace tessaro {
namespace {

void ShowButtons(EditParts edit, bool undo, bool redo) {
    edit.history.cmdUndoEnabled = undo;
    edit.history.CmdRedoEnabled = redo;
    edit.face.showHistoryButtons(undo, redo);
}

void Restore(EditParts edit, const Picture& picture) {
    edit.document.picReal.setCommitted(picture);
    // `ShiftCommand` starts from `PicW`, so it has to follow the restored picture, or the next
    // shift would bring back the undone one.
    edit.document.PicW = edit.document.picReal.image();
    edit.face.committedPictureChanged();
}

}  // namespace

void AddUndo(EditParts edit) {
    auto& undo = edit.history.UndoList;
    // A limit below zero (a hand-edited INI file) must not erase from an empty list.
    const bool drop = !undo.empty() && static_cast<long>(undo.size()) > edit.settings.UndoLevels;
    // The size is tested before the append, so the list settles at one entry more than the limit:
    // with 20, its 21 entries allow 20 steps back.
    if (drop) undo.erase(undo.begin());
    IconDocument& picReal = edit.document.picReal;
    picReal.commit();
    edit.face.committedPictureChanged();
    undo.push_back(*picReal.committed());
    edit.history.RedoList.clear();
    if (edit.history.journal) edit.history.journal->pushed(undo.back(), drop);
    ShowButtons(edit, true, false);
}

void CommitEdit(EditParts edit) {
    AddUndo(edit);
    RefreshView(edit.view());
    edit.document.Modified = true;
}

void Undo(EditParts edit) {
    auto& undo = edit.history.UndoList;
    if (undo.size() < 2) return;
    Restore(edit, undo[undo.size() - 2]);
    edit.history.RedoList.push_back(std::move(undo.back()));
    undo.pop_back();
    if (edit.history.journal) edit.history.journal->undone();
    ShowButtons(edit, undo.size() > 1, true);
    RefreshView(edit.view());
}

void Redo(EditParts edit) {
    auto& redo = edit.history.RedoList;
    if (redo.empty()) return;
    Restore(edit, redo.back());
    edit.history.UndoList.push_back(std::move(redo.back()));
    redo.pop_back();
    if (edit.history.journal) edit.history.journal->redone();
    ShowButtons(edit, true, !redo.empty());
    RefreshView(edit.view());
}

void StartHistory(EditParts edit) {
    edit.history.UndoList.clear();
    edit.history.RedoList.clear();
    if (edit.history.journal) edit.history.journal->cleared();
    AddUndo(edit);
    // Has to come after AddUndo, which enables undo although a single entry has nothing before it.
    ShowButtons(edit, false, false);
}

void DropCommitted(EditParts edit) {
    edit.document.picReal.setCommitted(std::nullopt);
    edit.face.committedPictureChanged();
}

void RestoreHistory(EditParts edit, std::vector<Picture> undo, std::vector<Picture> redo) {
    edit.history.UndoList = std::move(undo);
    edit.history.RedoList = std::move(redo);
    ShowButtons(edit, edit.history.UndoList.size() > 1, !edit.history.RedoList.empty());
    edit.face.committedPictureChanged();
}

}  // namespace tessaro
