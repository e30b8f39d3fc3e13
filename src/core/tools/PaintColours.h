#pragma once

#include "document/Colour.h"
#include "window/Face.h"

namespace tessaro {

// The two painting colours and the wells `PicMouse(0)`, `PicMouse(1)` that keep the user's two
// colours. Between calls each painting colour is its well's colour or, while a tool that
// paints the transparent colour is selected, that colour.
class PaintColours {
  public:
    Colour LeftColor() const { return m_left; }
    Colour RightColor() const { return m_right; }
    // The colour of well `Left` or `Right`.
    Colour PicMouse(Well well) const { return m_wells[well == Well::Right ? 1 : 0]; }

    // The one way a button gets a colour: well `Left` or `Right` and that button's painting
    // colour become `colour`, and the well shows it. `Mask` changes nothing.
    void setWell(Well well, Colour colour, Face& face);
    // Both painting colours are their wells' colours again.
    void paintFromWells();
    // Both painting colours are `colour`; the wells keep the user's colours.
    void paintOnly(Colour colour);

  private:
    Colour m_left = kBlack;
    Colour m_right = kWhite;
    Colour m_wells[2] = {kBlack, kWhite};
};

}  // namespace tessaro
