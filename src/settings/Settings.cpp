/*
 * Derives the grid colour from the transparent colour by inverting each channel, so 0, 128, 128
 * gives 255, 127, 127.
 */
#include "settings/Settings.h"

namespace tessaro {

void SetGridColor(Settings& settings, Colour transparent) {
    const auto rgb = SplitRgb(transparent);
    settings.GridColor = Rgb(255 - rgb[0], 255 - rgb[1], 255 - rgb[2]);
}

}  // namespace tessaro
