#pragma once

#include <cstdint>
#include <vector>

#include "document/Colour.h"
#include "document/Document.h"
#include "document/Image32.h"
#include "document/Settings.h"
#include "window/Face.h"
#include "window/ViewSink.h"

namespace tessaro {

// A filled square a freehand stroke painted over the picture shown: view units, edges included,
// so it covers the grid dots on its edges until the next repaint.
struct PaintedSquare {
    UnitRect area;
    Colour colour = kBlack;
    bool operator==(const PaintedSquare&) const = default;
};

// What the editing view shows, as the core last set it: the picture of the last repaint with
// the grid as it was then, and the squares painted over it since, oldest first. Written by
// RefreshView and PaintSquare only; the view reads it when it paints.
struct ShownPicture {
    bool painted = false;  // a repaint happened: before one the view shows the transparent colour
    std::uint64_t repaints = 0;  // counts the repaints, so a copy of an older one is known
    Image32 image;
    bool grid = false;
    Colour gridColour = kBlack;
    std::vector<PaintedSquare> squares;
};

// What the editing view `picContainer` shows besides the image.
struct ViewState {
    bool ShowGrid = true;
    bool ViewReady = false;  // the window is laid out: the view may paint
    ShownPicture shown;
};

// What the view's commands touch: the view's state, the document it shows (and its shift
// buffer `PicW`, fed by every repaint), the grid colour, and the window whose view and preview
// are told.
struct ViewParts {
    ViewState& viewState;
    Document& document;
    const Settings& settings;
    Face& face;
};

// Repaints the view from the document (nothing before `ViewReady`): the picture shown becomes
// the image and, with `ShowGrid`, the grid dots in `GridColor`, with no squares over it; `PicW`
// becomes the image. The view and the preview are told.
void RefreshView(ViewParts view);

// A freehand stroke paints `square` over the picture shown (nothing before `ViewReady`) and the
// view is told. A square the stroke painted already, in the one colour all its squares have,
// shows nothing new: neither kept nor told, so moves within a painted cell repaint nothing.
void PaintSquare(ViewState& state, ViewSink& view, const PaintedSquare& square);

}  // namespace tessaro
