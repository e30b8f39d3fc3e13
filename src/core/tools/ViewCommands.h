#pragma once

#include "document/Document.h"
#include "document/Settings.h"
#include "tools/PaintState.h"
#include "window/Face.h"
#include "window/ViewState.h"

namespace tessaro {

// "&Griglia", Ctrl+G: the grid dots on or off, repainted at once.
void ToggleGrid(ViewParts view);

// The hover marker `Sh` follows a pointer at (x, y) view units while no stroke runs.
void MoveMarker(PaintState& paint, Face& face, float x, float y);

// Panels 1 and 3 for the pointer at (x, y) view units; panel 2 only while `Drawing`, with
// the shape's extent `w` x `h` in cells.
void ShowReadouts(const PaintState& paint, const Document& document, const Settings& settings,
                  Face& face, float x, float y, int w, int h);

// The pointer moves over the bare tool panel or window: panels 1 and 2 empty, marker hidden.
void BarePointerMove(PaintState& paint, Face& face);

// The pointer left the view, whichever way: the marker is hidden (a fast pointer may never
// move over the bare window on its way).
void HideMarker(PaintState& paint, Face& face);

}  // namespace tessaro
