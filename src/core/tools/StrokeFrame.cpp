/*
 * Carries a stroke from press to release. The press takes the button's colour, hides the hover
 * marker and starts the tool that `CurrentTool` names; each move goes to that tool while `Drawing`
 * is set, or else to the marker; the release lets the tool finish and commits the edit.
 */
#include "tools/StrokeFrame.h"

#include "tools/Input.h"
#include "tools/ToolTable.h"
#include "tools/ViewCommands.h"

namespace tessaro {

void ViewPress(ToolParts parts, int button, int modifiers, float x, float y) {
    PaintState& paint = parts.paint;
    const Overlays before = paint.overlays;
    Colour stroke = kBlack;
    if (button == kLeftButton) {
        stroke = paint.colours.LeftColor();
        paint.Drawing = true;
    } else if (button == kRightButton) {
        stroke = paint.colours.RightColor();
        paint.Drawing = true;
    }
    paint.overlays.Sh.visible = false;
    paint.overlays.Square.fill = stroke;
    ShowOverlays(parts.face.viewSink(), before, paint.overlays);
    // A press of neither button starts no stroke, though the marker is hidden by then.
    if (!paint.Drawing) return;
    ToolAt(paint.CurrentTool).steps().press(parts, stroke, modifiers, x, y);
}

void ViewMove(StrokeParts stroke, int buttons, int modifiers, float x, float y) {
    PaintState& paint = stroke.paint;
    MoveResult at{x, y};
    if (paint.Drawing)
        at = ToolAt(paint.CurrentTool).steps().move(stroke.tools(), buttons, modifiers, x, y);
    else
        MoveMarker(paint, stroke.edit.face, x, y);
    ShowReadouts(paint, stroke.edit.document, stroke.edit.settings, stroke.edit.face, at.x, at.y,
                 at.w, at.h);
}

void ViewRelease(StrokeParts stroke, int button, int modifiers, float x, float y) {
    PaintState& paint = stroke.paint;
    if (paint.Drawing) {
        const Colour colour =
            button == kLeftButton ? paint.colours.LeftColor() : paint.colours.RightColor();
        ToolAt(paint.CurrentTool).steps().release(stroke.tools(), colour, modifiers, x, y);
        const Overlays before = paint.overlays;
        paint.overlays.Sh.colour = colour;
        ShowOverlays(stroke.edit.face.viewSink(), before, paint.overlays);
        // Comes after the tool's release step, so what that step draws belongs to the same edit.
        CommitEdit(stroke.edit);
        paint.Drawing = false;
    }
    // ShowReadouts writes this panel only while `Drawing`, so the last size would stay without
    // this.
    stroke.edit.face.setPanelText(Panel::Size, "");
}

}  // namespace tessaro
