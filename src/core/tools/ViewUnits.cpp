#include "tools/ViewUnits.h"

#include <algorithm>
#include <cmath>

namespace tessaro {

int RoundHalfEven(double value) {
    // Pointer positions far outside the view still map to far-away cells, without overflow.
    const double bounded = std::clamp(value, -1.0e8, 1.0e8);
    return static_cast<int>(std::nearbyint(bounded));
}

int CellOf(float units) {
    return RoundHalfEven(units) / kCellUnits;
}

int UnitToPixel(float units, int sidePixels) {
    return RoundHalfEven(static_cast<double>(units) * sidePixels / kViewUnits);
}

std::vector<GridDot> GridDots(int sidePixels) {
    return GridDots(sidePixels, sidePixels);
}

std::vector<GridDot> GridDots(int widthPixels, int heightPixels) {
    std::vector<GridDot> dots;
    dots.reserve(2 * 33 * 97);
    for (int line = 0; line <= 480; line += kCellUnits)
        for (int along = 0; along <= 480; along += 5)
            dots.push_back({UnitToPixel(along, widthPixels), UnitToPixel(line, heightPixels)});
    for (int line = 0; line <= 480; line += kCellUnits)
        for (int along = 0; along <= 480; along += 5)
            dots.push_back({UnitToPixel(line, widthPixels), UnitToPixel(along, heightPixels)});
    return dots;
}

}  // namespace tessaro
