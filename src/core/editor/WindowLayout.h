#pragma once

#include <optional>
#include <vector>

#include "document/Colour.h"

namespace tessaro {

// Where the square editing view goes, in pixels of the window's client area.
struct ViewPlace {
    int left;
    int top;
    int side;
};

// The view's place for a client area of `clientWidth` x `clientHeight` (the whole area below
// the menu bar, bars included), with the bars' heights (0 when hidden) and the tool panel's
// width. None when the side would be negative: the view then keeps its last place.
std::optional<ViewPlace> PlaceView(double clientWidth, double clientHeight, int statusBarHeight,
                                   int toolbarHeight, int panelWidth);

// The tool panel's shading: the colour of each of its `width` columns, from the face colour.
std::vector<Colour> PanelShading(Colour face, int width);

}  // namespace tessaro
