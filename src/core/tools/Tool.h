#pragma once

#include "document/Colour.h"

namespace tessaro {

struct Editor;

// What a tool's move step leaves for the readouts: the position it used (view units, maybe
// clamped) and the shape's extent in cells.
struct MoveResult {
    float x;
    float y;
    int w = 0;
    int h = 0;
};

// One tool's steps in the stroke frame. Positions in view units; `modifiers` and `buttons` are
// KeyModifier and MouseButton bits. Tools keep their state in the editor.
class Tool {
  public:
    virtual ~Tool() = default;
    virtual void press(Editor& editor, Colour stroke, int modifiers, float x, float y) = 0;
    virtual MoveResult move(Editor&, int /*buttons*/, int /*modifiers*/, float x, float y) {
        return {x, y};
    }
    virtual void release(Editor&, Colour /*colour*/, int /*modifiers*/, float /*x*/, float /*y*/) {}
};

}  // namespace tessaro
