/*
 * Derives the grid colour from the given transparent colour; TransparentColor itself stays
 * unchanged.
 */
#include "document/Settings.h"

namespace tessaro {

void SetGridColor(Settings& settings, Colour transparent) {
    settings.GridColor = Complement(transparent);
}

}  // namespace tessaro
