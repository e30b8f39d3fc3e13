#include "tools/ViewCommands.h"

#include "editor/Editor.h"
#include "tools/ToolTable.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

// " <a><separator><b>", the readouts' format.
std::string Pair(int a, char separator, int b) {
    std::string text(1, ' ');
    text += std::to_string(a);
    text += separator;
    text += std::to_string(b);
    return text;
}

}  // namespace

void RefreshView(Editor& editor) {
    if (!editor.ViewReady) return;
    editor.face.paintView(editor.picReal.image(), editor.ShowGrid, editor.settings.GridColor);
    editor.PicW = editor.picReal.image();
}

void ToggleGrid(Editor& editor) {
    editor.ShowGrid = !editor.ShowGrid;
    RefreshView(editor);
}

void MoveMarker(Editor& editor, float x, float y) {
    auto& marker = editor.view.Sh;
    marker.visible = true;
    marker.left = static_cast<float>(kCellUnits * CellOf(x) + 1);
    marker.top = static_cast<float>(kCellUnits * CellOf(y) + 1);
    marker.size = ToolAt(editor.CurrentTool).markerSize;
    editor.face.overlaysChanged();
}

void ShowReadouts(Editor& editor, float x, float y, int w, int h) {
    const int column = CellOf(x);
    const int row = CellOf(y);
    const Colour under = editor.picReal.pixel(column, row);
    const std::string colourText =
        under == editor.settings.TransparentColor ? "Trasparente" : GetRgb(under);
    editor.face.setPanelText(1, Pair(column + 1, ',', row + 1));
    if (editor.Drawing) editor.face.setPanelText(2, Pair(w + 1, 'x', h + 1));
    editor.face.setPanelText(3, colourText);
}

void BarePointerMove(Editor& editor) {
    editor.face.setPanelText(1, "");
    editor.face.setPanelText(2, "");
    if (editor.view.Sh.visible) {
        editor.view.Sh.visible = false;
        editor.face.overlaysChanged();
    }
}

}  // namespace tessaro
