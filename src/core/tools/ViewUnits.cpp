/*
 * Converts view units to cells and screen pixels, with one rounding rule for both.
 */
#include "tools/ViewUnits.h"

#include <algorithm>
#include <cmath>

namespace tessaro {

int RoundHalfEven(double value) {
    // Pointer positions far outside the view still map to far-away cells, without overflow.
    const double bounded = std::clamp(value, -1.0e8, 1.0e8);
    // The clamp keeps the value within int; nearbyint takes halves to even in the default rounding
    // mode.
    return static_cast<int>(std::nearbyint(bounded));
}

int CellOf(float units) {
    return RoundHalfEven(units) / kCellUnits;
}

int UnitToPixel(float units, int sidePixels) {
    // On a view 962 pixels wide, unit 15 gives 15 * 962 / 481 = pixel 30.
    return RoundHalfEven(static_cast<double>(units) * sidePixels / kViewUnits);
}

GridPlaces GridPlacesOf(int widthPixels, int heightPixels) {
    GridPlaces places;
    for (int line = 0; line <= 480; line += kCellUnits) {
        places.lineX.push_back(UnitToPixel(line, widthPixels));
        places.lineY.push_back(UnitToPixel(line, heightPixels));
    }
    for (int along = 0; along <= 480; along += 5) {
        places.dotX.push_back(UnitToPixel(along, widthPixels));
        places.dotY.push_back(UnitToPixel(along, heightPixels));
    }
    return places;
}

}  // namespace tessaro
