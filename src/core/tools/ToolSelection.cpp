/*
 * Makes a row of kToolTable the current tool, setting the colours before the marker, which takes
 * its colour from the left one.
 */
#include "tools/ToolSelection.h"

#include <string>

#include "tools/ToolTable.h"

namespace tessaro {

void SelectTool(PaintState& paint, const Settings& settings, Face& face, int index) {
    // Such an index changes nothing, whereas ToolAt would fall back to the pencil.
    if (index < 0 || index >= kToolCount) return;
    const ToolRow& tool = kToolTable[static_cast<std::size_t>(index)];
    const Overlays before = paint.overlays;
    if (tool.paintsTransparent)
        paint.colours.paintOnly(settings.TransparentColor);
    else
        paint.colours.paintFromWells();
    auto& marker = paint.overlays.Sh;
    marker.colour = paint.colours.LeftColor();
    marker.size = tool.markerSize;
    paint.CurrentTool = index;
    ShowOverlays(face.viewSink(), before, paint.overlays);
    face.setViewCursor(*tool.cursor);
    face.focusView();
}

}  // namespace tessaro
