#pragma once

#include "tools/Overlays.h"
#include "tools/PaintColours.h"

namespace tessaro {

// The painting state: the tool, the colours, the stroke under way and the overlays over the view.
struct PaintState {
    int CurrentTool = 0;  // 0 pencil, 1 line, 2 rectangle, 3 oval, 4 fill, 5 eraser
    PaintColours colours;
    float StartX = 0;  // unit depends on the tool
    float StartY = 0;
    bool Drawing = false;
    Overlays overlays;
};

}  // namespace tessaro
