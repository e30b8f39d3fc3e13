#pragma once

#include "history/History.h"
#include "tools/PaintState.h"
#include "tools/Tool.h"

namespace tessaro {

// What a stroke touches: the painting state, and the edit its release commits.
struct StrokeParts {
    PaintState& paint;
    EditParts edit;

    // What the stroke's tool steps touch.
    ToolParts tools() const { return {paint, edit.document, edit.viewState, edit.face}; }
};

// The pointer events of the editing view, shared by all tools. Positions in view units;
// `button` is the one MouseButton that went down or up, `buttons` the set held during a move,
// `modifiers` KeyModifier bits.
void ViewPress(ToolParts parts, int button, int modifiers, float x, float y);
void ViewMove(StrokeParts stroke, int buttons, int modifiers, float x, float y);
void ViewRelease(StrokeParts stroke, int button, int modifiers, float x, float y);

}  // namespace tessaro
