#include "history/History.h"

#include "editor/Editor.h"
#include "tools/ViewCommands.h"

namespace tessaro {
namespace {

void ShowButtons(Editor& editor, bool undo, bool redo) {
    editor.cmdUndoEnabled = undo;
    editor.CmdRedoEnabled = redo;
    editor.face.showHistoryButtons(undo, redo);
}

void Restore(Editor& editor, const Picture& picture) {
    editor.picReal.setCommitted(picture);
    editor.PicW = editor.picReal.image();
}

}  // namespace

void AddUndo(Editor& editor) {
    auto& undo = editor.UndoList;
    // A limit below zero (a hand-edited INI file) must not erase from an empty list.
    if (!undo.empty() && static_cast<long>(undo.size()) > editor.settings.UndoLevels)
        undo.erase(undo.begin());
    editor.picReal.commit();
    undo.push_back(*editor.picReal.committed());
    editor.RedoList.clear();
    ShowButtons(editor, true, false);
}

void Undo(Editor& editor) {
    auto& undo = editor.UndoList;
    if (undo.size() < 2) return;
    Restore(editor, undo[undo.size() - 2]);
    editor.RedoList.push_back(std::move(undo.back()));
    undo.pop_back();
    ShowButtons(editor, undo.size() > 1, true);
    RefreshView(editor);
}

void Redo(Editor& editor) {
    auto& redo = editor.RedoList;
    if (redo.empty()) return;
    Restore(editor, redo.back());
    editor.UndoList.push_back(std::move(redo.back()));
    redo.pop_back();
    ShowButtons(editor, true, !redo.empty());
    RefreshView(editor);
}

void StartHistory(Editor& editor) {
    editor.UndoList.clear();
    AddUndo(editor);
    ShowButtons(editor, false, false);
}

}  // namespace tessaro
