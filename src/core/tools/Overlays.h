#pragma once

#include <vector>

#include "document/Colour.h"
#include "window/ViewSink.h"

namespace tessaro {

// The three objects drawn over the editing view. Positions and sizes in view units (0..481).

// `Sh`: the borderless opaque hover marker.
struct HoverMarker {
    bool visible = false;
    float left = 0, top = 0, size = 15;
    Colour colour = Rgb(64, 64, 64);
    bool operator==(const HoverMarker&) const = default;
};

// `Line1`: the line tool's rubber band, 2 pixels wide.
struct RubberLine {
    bool visible = false;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Colour colour = kBlack;
    bool operator==(const RubberLine&) const = default;
};

enum class ShapeKind { Rectangle, Ellipse };

// `Square`: the rectangle and oval tools' rubber band, outline 2 pixels wide.
struct RubberShape {
    bool visible = false;
    ShapeKind kind = ShapeKind::Rectangle;
    float left = 0, top = 0, width = 0, height = 0;
    Colour outline = kBlack;
    Colour fill = kBlack;
    bool filled = false;
    bool operator==(const RubberShape&) const = default;
};

struct Overlays {
    HoverMarker Sh;
    RubberLine Line1;
    RubberShape Square;
};

// The areas of the overlays that look different in `now` than in `before`: where each lay and
// where it lies, the hidden ones left out. Empty when nothing shows a change.
std::vector<UnitRect> ChangedAreas(const Overlays& before, const Overlays& now);

// Tells the view the changed areas between `before` and `now`; tells nothing when there are none.
void ShowOverlays(ViewSink& view, const Overlays& before, const Overlays& now);

}  // namespace tessaro
