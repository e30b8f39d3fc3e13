#pragma once

#include "document/Settings.h"
#include "tools/Overlays.h"
#include "window/ViewState.h"

namespace tessaro {

// What the editing view draws from when it paints, read-only to it: the picture shown with the
// squares painted over it, the overlays above them, and, before the first repaint, the
// transparent colour.
struct ViewModel {
    const ShownPicture& shown;
    const Overlays& overlays;
    const Settings& settings;
};

}  // namespace tessaro
