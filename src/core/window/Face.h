#pragma once

#include <string>

#include "artwork/Artwork.h"
#include "document/Colour.h"
#include "window/PreviewSink.h"
#include "window/ViewSink.h"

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

// What the window shows. The editor tells; the shell renders. The panels' part is told here;
// the editing view and the preview are each told of their own changes through their sinks.
class Face {
  public:
    virtual ~Face() = default;

    // Status panel `panel` gets `text`.
    virtual void setPanelText(Panel panel, const std::string& text) = 0;
    // The editing view's sink and the preview's, each implemented by its own widget.
    virtual ViewSink& viewSink() = 0;
    virtual PreviewSink& previewSink() = 0;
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
