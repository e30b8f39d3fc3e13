#pragma once

#include <string>
#include <vector>

#include "artwork/Artwork.h"
#include "document/Image32.h"

namespace tessaro {

// Status panels, numbered from 1 at the left.
enum class Panel : int {
    Cell = 1,           // the pointer's cell
    Size = 2,           // a shape's size, or the palette colour under the pointer
    PointerColour = 3,  // the colour under the pointer, or "Nuova icona"
    FileName = 4,
    WebAddress = 5,  // the maker's web address
};

// The colour wells: `PicMouse(0)` and `PicMouse(1)` for the left and right buttons, and the
// mask well `picMask`.
enum class Well : int { Left = 0, Right = 1, Mask = 2 };

// An area of the view in view units (0..481), edges included.
struct UnitRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const UnitRect&) const = default;
};

// What the window shows. The editor tells; the shell renders.
class Face {
  public:
    virtual ~Face() = default;

    // Status panel `panel` gets `text`.
    virtual void setPanelText(Panel panel, const std::string& text) = 0;
    // Whole repaint of the view: `image` enlarged over all 481 units, then, when `grid`,
    // the grid dots in `gridColour`. Replaces everything painted before.
    virtual void paintView(const Image32& image, bool grid, Colour gridColour) = 0;
    // Paints a filled square into the view's held content, edges included (view units).
    virtual void paintViewSquare(float left, float top, float right, float bottom,
                                 Colour colour) = 0;
    // The document's image changed without a repaint of the view (the actual-size preview).
    virtual void imageChanged() = 0;
    // One or more of `Sh`, `Line1` and `Square` changed: `areas` are where the changed ones
    // lay before and lie now, their bare geometry (the view adds its pens' widths). Never
    // empty; the view repaints these areas only.
    virtual void overlaysChanged(const std::vector<UnitRect>& areas) = 0;
    // The view's cursor becomes `cursor`.
    virtual void setViewCursor(const CursorArt& cursor) = 0;
    virtual void focusView() = 0;
    // Well `well` shows `colour`.
    virtual void showWell(Well well, Colour colour) = 0;
    // The document's committed picture changed (a commit, a new one, or none): the commands
    // that need one are enabled or disabled to match.
    virtual void committedPictureChanged() = 0;
    // Enabled states of `cmdUndo` and `CmdRedo`.
    virtual void showHistoryButtons(bool undo, bool redo) = 0;
};

}  // namespace tessaro
