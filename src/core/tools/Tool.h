#pragma once

#include "document/Document.h"
#include "tools/PaintState.h"
#include "window/Face.h"
#include "window/ViewState.h"

namespace tessaro {

// What a tool's steps touch: the painting state, the document, the picture the view shows, and
// the window whose view and preview are told.
struct ToolParts {
    PaintState& paint;
    Document& document;
    ViewState& viewState;
    Face& face;
};

// What a tool's move step leaves for the readouts: the position it used (view units, maybe
// clamped) and the shape's extent in cells.
struct MoveResult {
    float x;
    float y;
    int w = 0;
    int h = 0;
};

// One tool's steps in the stroke frame. Positions in view units; `modifiers` and `buttons` are
// KeyModifier and MouseButton bits. Tools keep their state in the painting state.
class Tool {
  public:
    virtual ~Tool() = default;
    virtual void press(ToolParts parts, Colour stroke, int modifiers, float x, float y) = 0;
    virtual MoveResult move(ToolParts, int /*buttons*/, int /*modifiers*/, float x, float y) {
        return {x, y};
    }
    virtual void release(ToolParts, Colour /*colour*/, int /*modifiers*/, float /*x*/,
                         float /*y*/) {}
};

}  // namespace tessaro
