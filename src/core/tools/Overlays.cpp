#include "tools/Overlays.h"

#include <algorithm>

namespace tessaro {
namespace {

UnitRect Area(const HoverMarker& marker) {
    return {marker.left, marker.top, marker.left + marker.size, marker.top + marker.size};
}

UnitRect Area(const RubberLine& band) {
    return {std::min(band.x1, band.x2), std::min(band.y1, band.y2), std::max(band.x1, band.x2),
            std::max(band.y1, band.y2)};
}

UnitRect Area(const RubberShape& band) {
    return {band.left, band.top, band.left + band.width, band.top + band.height};
}

// Where `before` lay and `now` lies, when the overlay looks different; nothing when it looks
// the same (also when hidden both times, whatever else changed).
template <typename Overlay>
void AddChange(std::vector<UnitRect>& areas, const Overlay& before, const Overlay& now) {
    if (!before.visible && !now.visible) return;
    if (before == now) return;
    if (before.visible) areas.push_back(Area(before));
    if (now.visible) areas.push_back(Area(now));
}

}  // namespace

std::vector<UnitRect> ChangedAreas(const Overlays& before, const Overlays& now) {
    std::vector<UnitRect> areas;
    AddChange(areas, before.Sh, now.Sh);
    AddChange(areas, before.Line1, now.Line1);
    AddChange(areas, before.Square, now.Square);
    return areas;
}

void ShowOverlays(ViewSink& view, const Overlays& before, const Overlays& now) {
    const std::vector<UnitRect> areas = ChangedAreas(before, now);
    if (!areas.empty()) view.overlaysChanged(areas);
}

}  // namespace tessaro
