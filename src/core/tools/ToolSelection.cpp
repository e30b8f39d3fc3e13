#include "tools/ToolSelection.h"

#include <string>

#include "editor/Editor.h"
#include "tools/ToolKinds.h"
#include "tools/ToolTable.h"

namespace tessaro {

Tool& ToolFor(int index) {
    switch (index) {
        case 1:
            return LineTool();
        case 2:
            return RectangleTool();
        case 3:
            return OvalTool();
        case 4:
            return FillTool();
        case kEraser:
            return EraserTool();
        default:
            return PencilTool();
    }
}

void SelectTool(Editor& editor, int index) {
    if (index < 0 || index >= static_cast<int>(kToolTable.size())) return;
    editor.LeftColor = editor.PicMouse[0];
    editor.RightColor = editor.PicMouse[1];
    auto& marker = editor.view.Sh;
    marker.colour = editor.LeftColor;
    editor.CurrentTool = index;
    marker.size = 15;
    if (index == kEraser) {
        editor.RightColor = editor.settings.TransparentColor;
        editor.LeftColor = editor.settings.TransparentColor;
        marker.colour = editor.settings.TransparentColor;
        marker.size = 30;
    }
    editor.face.overlaysChanged();
    editor.face.setViewCursor(std::string(kToolTable[static_cast<std::size_t>(index)].cursor));
    editor.face.focusView();
}

}  // namespace tessaro
