#pragma once

namespace tessaro {

struct Editor;

// Repaints the view from the document (nothing before `ViewReady`): the enlarged image and,
// with `ShowGrid`, the grid dots in `GridColor`.
void RefreshView(Editor& editor);

// "&Griglia", Ctrl+G: the grid dots on or off, repainted at once.
void ToggleGrid(Editor& editor);

// The hover marker `Sh` follows a pointer at (x, y) view units while no stroke runs.
void MoveMarker(Editor& editor, float x, float y);

// Panels 1 and 3 for the pointer at (x, y) view units; panel 2 only while `Drawing`, with
// the shape's extent `w` x `h` in cells.
void ShowReadouts(Editor& editor, float x, float y, int w, int h);

// The pointer moves over the bare tool panel or window: panels 1 and 2 empty, marker hidden.
void BarePointerMove(Editor& editor);

}  // namespace tessaro
