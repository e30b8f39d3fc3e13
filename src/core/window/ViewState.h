#pragma once

#include "document/Document.h"
#include "document/Settings.h"
#include "window/Face.h"

namespace tessaro {

// What the editing view `picContainer` shows besides the image.
struct ViewState {
    bool ShowGrid = true;
    bool ViewReady = false;  // the window is laid out: the view may paint
};

// What the view's commands touch: the view's state, the document it shows (and its shift
// buffer `PicW`, fed by every repaint), the grid colour, and the face that paints.
struct ViewParts {
    ViewState& viewState;
    Document& document;
    const Settings& settings;
    Face& face;
};

// Repaints the view from the document (nothing before `ViewReady`): the enlarged image and,
// with `ShowGrid`, the grid dots in `GridColor`; `PicW` becomes the image painted.
void RefreshView(ViewParts view);

}  // namespace tessaro
