#pragma once

#include <vector>

#include "document/Document.h"
#include "document/Settings.h"
#include "history/HistoryJournal.h"
#include "window/Face.h"
#include "window/ViewState.h"

namespace tessaro {

// The edit history: snapshots of the committed picture, oldest first, and the enabled states
// of `cmdUndo` and `CmdRedo` as last shown.
struct History {
    std::vector<Picture> UndoList;
    std::vector<Picture> RedoList;
    bool cmdUndoEnabled = false;
    bool CmdRedoEnabled = false;
    HistoryJournal* journal = nullptr;  // told of every change of the lists, when set
};

// What an edit reads and changes: the document, its history, and the window showing both.
struct EditParts {
    Document& document;
    History& history;
    ViewState& viewState;
    const Settings& settings;
    Face& face;

    // The repaint's share of the edit.
    ViewParts view() const { return {viewState, document, settings, face}; }
};

// Records a finished change: drops the oldest entry when `UndoList` holds more than
// `UndoLevels` (read afresh each call), commits the image, appends its snapshot, enables
// undo, and empties the redo list. Neither sets `Modified` nor repaints. Every step here that
// changes the committed picture tells the face (committedPictureChanged).
void AddUndo(EditParts edit);

// The end of every edit, in this order: records it (AddUndo) before the view shows it,
// repaints the view, then sets `Modified`.
void CommitEdit(EditParts edit);

// Steps back to the snapshot before the last one and repaints. With fewer than two entries
// (a limit of 0 or less) nothing changes.
void Undo(EditParts edit);

// Brings back the snapshot undone last and repaints; nothing when there is none.
void Redo(EditParts edit);

// A new history whose one entry is the current image; both buttons disabled.
void StartHistory(EditParts edit);

// After the step that recorded it, no committed picture stays behind the image (a new icon,
// a cleared one); the face is told.
void DropCommitted(EditParts edit);

// The history becomes `undo` and `redo` as a record kept them, the buttons as those lists
// allow, and the face is told of the committed picture the record put back; the journal is
// not told (the record is written again whole).
void RestoreHistory(EditParts edit, std::vector<Picture> undo, std::vector<Picture> redo);

}  // namespace tessaro
