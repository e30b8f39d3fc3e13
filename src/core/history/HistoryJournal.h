#pragma once

#include "document/Picture.h"

namespace tessaro {

// Told of every change of the history as it happens, in order, so that a record of it can be
// kept without copying the lists.
class HistoryJournal {
  public:
    virtual ~HistoryJournal() = default;
    // Both lists emptied.
    virtual void cleared() = 0;
    // `picture` appended to `UndoList`, after its oldest entry was dropped when
    // `droppedOldest`; `RedoList` emptied.
    virtual void pushed(const Picture& picture, bool droppedOldest) = 0;
    // The last entry of `UndoList` moved to the end of `RedoList`.
    virtual void undone() = 0;
    // The last entry of `RedoList` moved to the end of `UndoList`.
    virtual void redone() = 0;
};

}  // namespace tessaro
