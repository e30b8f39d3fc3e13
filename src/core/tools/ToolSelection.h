#pragma once

namespace tessaro {

struct Editor;

// Click on tool button `OptTool(index)`, index a row of kToolTable: reloads the painting colours
// from the wells (both become the transparent colour for a tool that paints it), sets the
// marker, the cursor and the keyboard focus on the view.
void SelectTool(Editor& editor, int index);

}  // namespace tessaro
