/*
 * Serves the view between repaints: the grid switch, the hover marker and the status readouts.
 * Marker changes copy the overlays first, so that ShowOverlays gets the state before and after.
 */
#include "tools/ViewCommands.h"

#include "tools/ToolTable.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

// " <a><separator><b>", the readouts' format.
std::string Pair(int a, char separator, int b) {
    std::string text(1, ' ');
    text += std::to_string(a);
    text += separator;
    text += std::to_string(b);
    return text;
}

}  // namespace

void ToggleGrid(ViewParts view) {
    view.viewState.ShowGrid = !view.viewState.ShowGrid;
    RefreshView(view);
}

void MoveMarker(PaintState& paint, Face& face, float x, float y) {
    const Overlays before = paint.overlays;
    auto& marker = paint.overlays.Sh;
    marker.visible = true;
    // Snaps to the pointer's cell, one unit past its grid line: x = 20 lies in cell 1, so left is
    // 15 * 1 + 1 = 16.
    marker.left = static_cast<float>(kCellUnits * CellOf(x) + 1);
    marker.top = static_cast<float>(kCellUnits * CellOf(y) + 1);
    marker.size = ToolAt(paint.CurrentTool).markerSize;
    ShowOverlays(face.viewSink(), before, paint.overlays);
}

void ShowReadouts(const PaintState& paint, const Document& document, const Settings& settings,
                  Face& face, float x, float y, int w, int h) {
    const int column = CellOf(x);
    const int row = CellOf(y);
    const Colour under = document.picReal.pixel(column, row);
    const std::string colourText =
        under == settings.TransparentColor ? "Trasparente" : GetRgb(under);
    face.setPanelText(Panel::Cell, Pair(column + 1, ',', row + 1));
    // The extent counts cells beyond the first, so 0 and 0 read " 1x1".
    if (paint.Drawing) face.setPanelText(Panel::Size, Pair(w + 1, 'x', h + 1));
    face.setPanelText(Panel::PointerColour, colourText);
}

void BarePointerMove(PaintState& paint, Face& face) {
    face.setPanelText(Panel::Cell, "");
    face.setPanelText(Panel::Size, "");
    HideMarker(paint, face);
}

void HideMarker(PaintState& paint, Face& face) {
    // With the marker already hidden the view is told nothing, so repeated calls cost no repaint.
    if (!paint.overlays.Sh.visible) return;
    const Overlays before = paint.overlays;
    paint.overlays.Sh.visible = false;
    ShowOverlays(face.viewSink(), before, paint.overlays);
}

}  // namespace tessaro
