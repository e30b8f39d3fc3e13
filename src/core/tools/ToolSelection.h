#pragma once

namespace tessaro {

struct Editor;

// Click on tool button `OptTool(index)`, index 0..5: reloads the painting colours from the
// wells (both become the transparent colour for the eraser), sets the marker, the cursor and
// the keyboard focus on the view.
void SelectTool(Editor& editor, int index);

}  // namespace tessaro
