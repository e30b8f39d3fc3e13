#pragma once

#include "document/Settings.h"
#include "files/SaveCommands.h"
#include "history/History.h"
#include "window/ViewState.h"

namespace tessaro {

struct Editor;
class WRini;

// Why the main window is asked to close.
enum class CloseReason {
    User = 0,        // close box, Alt+F4, the exit command
    Program = 1,     // the program's own request
    SessionEnd = 2,  // the desktop session ends (session manager, SIGTERM)
    TaskManager = 3,
};

// Startup, once the options are read: the wells, the painting colours, the document's background.
void InitialColours(Editor& editor);

// Startup, once the window is laid out: the view may paint, the history starts with the blank
// icon, the document has no picture, panel 3 reads "Nuova icona".
void ViewReadyAndBlank(EditParts edit);

// True when the window may close for `reason`; only a user's or the program's request asks
// the unsaved-work guard.
bool MayClose(SaveParts save, CloseReason reason);

// The unload: writes the options back, releases the history.
void Unload(const Settings& settings, const ViewState& viewState, History& history, WRini& ini);

}  // namespace tessaro
