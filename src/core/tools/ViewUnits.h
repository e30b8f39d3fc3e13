#pragma once

#include <vector>

namespace tessaro {

// The editing view is 481 x 481 units whatever its size on screen; cell (i, j) covers units
// 15i..15i+15 across and 15j..15j+15 down, grid lines at 0, 15, ..., 480.
inline constexpr float kViewUnits = 481.0f;
inline constexpr int kCellUnits = 15;

// The centre of column or row `cell`, in view units: 15 * cell + 7.5.
constexpr float CellCentre(int cell) {
    return static_cast<float>(kCellUnits * cell) + 7.5f;
}

// The cell of a pointer position in view units: rounded to the nearest integer (halves to
// even), then divided by 15 truncating toward zero. 14.5 -> 0, 15.5 -> 1, -14.5 -> 0, 480 -> 32.
int CellOf(float units);

// n(v): v rounded to the nearest integer, halves to even; huge values are bounded.
int RoundHalfEven(double value);

// A view unit position as a screen pixel of a view `sidePixels` wide (nearest, halves to even).
int UnitToPixel(float units, int sidePixels);

// The 2 x 33 x 97 grid dots of a view `widthPixels` x `heightPixels` by their places, in
// ascending screen pixels: the 33 lines (every 15 units) and the 97 dots along a line (every 5
// units), across by the width and down by the height. The horizontal lines' dots are
// (dotX, lineY), the vertical lines' (lineX, dotY). Places may coincide on views smaller than
// 481 pixels.
struct GridPlaces {
    std::vector<int> lineX, dotX, lineY, dotY;
};
GridPlaces GridPlacesOf(int widthPixels, int heightPixels);

}  // namespace tessaro
