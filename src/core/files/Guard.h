#pragma once

namespace tessaro {

struct Editor;

// The unsaved-work guard: true when the caller may go on and replace or close the document.
// Asks only when `Modified` is set and some pixel differs from the transparent colour. Yes
// runs Save As and goes on only when the icon was saved; No clears `Modified` and goes on;
// Cancel stops with `Modified` kept.
bool ConfirmDiscard(Editor& editor);

}  // namespace tessaro
