#pragma once

#include <string>

#include "document/Image32.h"

namespace tessaro {

// What the window shows. The editor tells; the shell renders.
class Face {
  public:
    virtual ~Face() = default;

    // Status panel 1..5 gets `text`.
    virtual void setPanelText(int panel, const std::string& text) = 0;
    // Whole repaint of the view: `image` enlarged over all 481 units, then, when `grid`,
    // the grid dots in `gridColour`. Replaces everything painted before.
    virtual void paintView(const Image32& image, bool grid, Colour gridColour) = 0;
    // Paints a filled square into the view's held content, edges included (view units).
    virtual void paintViewSquare(float left, float top, float right, float bottom,
                                 Colour colour) = 0;
    // The document's image changed without a repaint of the view (the actual-size preview).
    virtual void imageChanged() = 0;
    // One of `Sh`, `Line1` or `Square` changed.
    virtual void overlaysChanged() = 0;
    // The view's cursor becomes the named cursor.
    virtual void setViewCursor(const std::string& name) = 0;
    virtual void focusView() = 0;
    // Well 0 `PicMouse(0)`, 1 `PicMouse(1)`, 2 `picMask` shows `colour`.
    virtual void showWell(int well, Colour colour) = 0;
    // The document's committed picture changed (a commit, a new one, or none): the commands
    // that need one are enabled or disabled to match.
    virtual void committedPictureChanged() = 0;
    // Enabled states of `cmdUndo` and `CmdRedo`.
    virtual void showHistoryButtons(bool undo, bool redo) = 0;
};

}  // namespace tessaro
