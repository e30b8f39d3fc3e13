#pragma once

#include "files/SaveCommands.h"

namespace tessaro {

// The unsaved-work guard: true when the caller may go on and replace or close the document.
// Asks only when `Modified` is set and some pixel differs from the transparent colour. Yes
// runs Save As and goes on only when the icon was saved; No clears `Modified` and goes on;
// Cancel stops with `Modified` kept. A failed save shows its message with `saveFailureIcon`,
// the icon of the caller's own failures.
bool ConfirmDiscard(SaveParts save, FailureIcon saveFailureIcon = FailureIcon::Stop);

}  // namespace tessaro
