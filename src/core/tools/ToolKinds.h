#pragma once

#include "tools/Tool.h"

namespace tessaro {

// The six tools; ToolFor() hands them out by index.
Tool& PencilTool();
Tool& LineTool();
Tool& RectangleTool();
Tool& OvalTool();
Tool& FillTool();
Tool& EraserTool();

}  // namespace tessaro
