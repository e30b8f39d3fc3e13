#pragma once

#include "document/Document.h"
#include "document/Settings.h"
#include "files/OpenCommands.h"
#include "files/SaveCommands.h"
#include "history/History.h"
#include "tools/PaintState.h"
#include "tools/StrokeFrame.h"
#include "tools/Tool.h"
#include "tools/ViewModel.h"
#include "window/Face.h"
#include "window/Services.h"
#include "window/ViewState.h"

namespace tessaro {

// The editing state owned by the main window `Form1`, free of any toolkit, made of parts that
// keep their own rules. Each command takes the parts it needs; the editor hands them out.
// What the commands show goes through `face` (and the view's and the preview's sinks it gives),
// what they ask of the platform through `services`.
struct Editor {
    Editor(Settings& settings, Face& face, Services& services);

    Settings& settings;
    Face& face;
    Services& services;

    Document document;
    History history;
    PaintState paint;
    ViewState viewState;
    // How saves write: the real system calls, journalling in place in the recovery records'
    // folder unless the window names its own.
    SaveContext saving;

    // The bundles the commands take, named at each call so that it shows what the call touches.
    ViewParts view() { return {viewState, document, settings, face}; }
    EditParts edit() { return {document, history, viewState, settings, face}; }
    SaveParts save() { return {document, settings, services, face, saving}; }
    FileParts file() { return {edit(), services, saving}; }
    ToolParts tools() { return {paint, document, viewState, face}; }
    StrokeParts stroke() { return {paint, edit()}; }
    // What the editing view reads when it paints.
    ViewModel viewModel() const { return {viewState.shown, paint.overlays, settings}; }
};

}  // namespace tessaro
