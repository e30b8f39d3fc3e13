#pragma once

#include <vector>

namespace tessaro {

// An area of the view in view units (0..481), edges included.
struct UnitRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const UnitRect&) const = default;
};

// What the editing view `picContainer` is told: only which of its areas changed. It draws them
// when it paints, from what it reads and never writes: the picture shown and the squares painted
// over it (`ViewState::shown`) and the overlays `Sh`, `Line1` and `Square`.
class ViewSink {
  public:
    virtual ~ViewSink() = default;

    // The picture shown was replaced, with its grid (RefreshView): the whole view.
    virtual void pictureChanged() = 0;
    // A square was painted over the picture shown, the last of its squares: `area`.
    virtual void squarePainted(const UnitRect& area) = 0;
    // One or more of the overlays changed: `areas` are where the changed ones lay before and
    // lie now, their bare geometry (the view adds its pens' widths). Never empty.
    virtual void overlaysChanged(const std::vector<UnitRect>& areas) = 0;
};

}  // namespace tessaro
