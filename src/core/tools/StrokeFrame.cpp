#include "tools/StrokeFrame.h"

#include "editor/Editor.h"
#include "history/History.h"
#include "tools/Input.h"
#include "tools/ToolTable.h"
#include "tools/ViewCommands.h"

namespace tessaro {

void ViewPress(Editor& editor, int button, int modifiers, float x, float y) {
    Colour stroke = kBlack;
    if (button == kLeftButton) {
        stroke = editor.LeftColor;
        editor.Drawing = true;
    } else if (button == kRightButton) {
        stroke = editor.RightColor;
        editor.Drawing = true;
    }
    editor.view.Sh.visible = false;
    editor.view.Square.fill = stroke;
    editor.face.overlaysChanged();
    if (!editor.Drawing) return;
    ToolAt(editor.CurrentTool).steps().press(editor, stroke, modifiers, x, y);
}

void ViewMove(Editor& editor, int buttons, int modifiers, float x, float y) {
    MoveResult at{x, y};
    if (editor.Drawing)
        at = ToolAt(editor.CurrentTool).steps().move(editor, buttons, modifiers, x, y);
    else
        MoveMarker(editor, x, y);
    ShowReadouts(editor, at.x, at.y, at.w, at.h);
}

void ViewRelease(Editor& editor, int button, int modifiers, float x, float y) {
    if (editor.Drawing) {
        const Colour colour = button == kLeftButton ? editor.LeftColor : editor.RightColor;
        ToolAt(editor.CurrentTool).steps().release(editor, colour, modifiers, x, y);
        editor.view.Sh.colour = colour;
        editor.face.overlaysChanged();
        editor.Modified = true;
        AddUndo(editor);
        RefreshView(editor);
        editor.Drawing = false;
    }
    editor.face.setPanelText(2, "");
}

}  // namespace tessaro
