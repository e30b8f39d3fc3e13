#pragma once

namespace tessaro {

struct Editor;

// The unsaved-work guard: true when the caller may go on and discard the document.
bool ConfirmDiscard(Editor& editor);

}  // namespace tessaro
