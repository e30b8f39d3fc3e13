#include "tools/ToolSelection.h"

#include <string>

#include "editor/Editor.h"
#include "tools/ToolTable.h"

namespace tessaro {

void SelectTool(Editor& editor, int index) {
    if (index < 0 || index >= kToolCount) return;
    const ToolRow& tool = kToolTable[static_cast<std::size_t>(index)];
    editor.LeftColor = editor.PicMouse[0];
    editor.RightColor = editor.PicMouse[1];
    if (tool.paintsTransparent)
        editor.LeftColor = editor.RightColor = editor.settings.TransparentColor;
    auto& marker = editor.view.Sh;
    marker.colour = editor.LeftColor;
    marker.size = tool.markerSize;
    editor.CurrentTool = index;
    editor.face.overlaysChanged();
    editor.face.setViewCursor(std::string(tool.cursor));
    editor.face.focusView();
}

}  // namespace tessaro
