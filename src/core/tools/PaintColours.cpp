/*
 * Keeps the painting colours apart from the wells, so that paintOnly can replace them for a while
 * and paintFromWells can bring the user's colours back.
 */
#include "tools/PaintColours.h"

namespace tessaro {

void PaintColours::setWell(Well well, Colour colour, Face& face) {
    if (well == Well::Left)
        m_left = m_wells[0] = colour;
    else if (well == Well::Right)
        m_right = m_wells[1] = colour;
    else
        return;
    face.showWell(well, colour);
}

void PaintColours::paintFromWells() {
    m_left = m_wells[0];
    m_right = m_wells[1];
}

void PaintColours::paintOnly(Colour colour) {
    m_left = m_right = colour;
}

}  // namespace tessaro
