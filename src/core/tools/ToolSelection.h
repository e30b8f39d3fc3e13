#pragma once

#include "document/Settings.h"
#include "tools/PaintState.h"
#include "window/Face.h"

namespace tessaro {

// Click on tool button `OptTool(index)`, index a row of kToolTable: reloads the painting colours
// from the wells (both become the transparent colour for a tool that paints it), sets the
// marker, the cursor and the keyboard focus on the view.
void SelectTool(PaintState& paint, const Settings& settings, Face& face, int index);

}  // namespace tessaro
