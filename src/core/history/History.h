#pragma once

namespace tessaro {

struct Editor;

// Records a finished change: drops the oldest entry when `UndoList` holds more than
// `UndoLevels` (read afresh each call), commits the image, appends its snapshot, enables
// undo, and empties the redo list. Neither sets `Modified` nor repaints.
void AddUndo(Editor& editor);

// Steps back to the snapshot before the last one and repaints. With fewer than two entries
// (a limit of 0 or less) nothing changes.
void Undo(Editor& editor);

// Brings back the snapshot undone last and repaints; nothing when there is none.
void Redo(Editor& editor);

// A new history whose one entry is the current image; both buttons disabled.
void StartHistory(Editor& editor);

}  // namespace tessaro
