#pragma once

#include <cstdint>

#include "document/Colour.h"

namespace tessaro {

// The program-wide options (one record per program).
struct Settings {
    Colour BmpBackColor = Rgb(192, 192, 192);
    Colour TransparentColor = Rgb(85, 106, 142);
    std::int16_t UndoLevels = 20;
    Colour GridColor = Rgb(170, 149, 113);
};

// GridColor := the complement of `transparent`, component by component.
void SetGridColor(Settings& settings, Colour transparent);

}  // namespace tessaro
