#include "document/Raster.h"
#include "editor/Editor.h"
#include "tools/Input.h"
#include "tools/ToolTable.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

// Pencil (1 cell) and eraser (2 x 2 cells): paint the cell under the pointer, in the view
// directly and into the document's image. `StartX`, `StartY`: the painted cell's corner, units.
class Freehand : public Tool {
  public:
    Freehand(int cells, bool moveMarksModified)
        : m_cells(cells), m_moveMarksModified(moveMarksModified) {}

    void press(Editor& editor, Colour stroke, int, float x, float y) override {
        editor.Modified = true;
        paintAt(editor, stroke, x, y);
    }

    MoveResult move(Editor& editor, int buttons, int, float x, float y) override {
        if (m_moveMarksModified) editor.Modified = true;
        if (buttons == kLeftButton)
            paintAt(editor, editor.LeftColor, x, y);
        else if (buttons == kRightButton)
            paintAt(editor, editor.RightColor, x, y);
        else
            placeStart(editor, x, y);
        return {x, y};
    }

  private:
    static void placeStart(Editor& editor, float x, float y) {
        editor.StartX = static_cast<float>(kCellUnits * CellOf(x));
        editor.StartY = static_cast<float>(kCellUnits * CellOf(y));
    }

    void paintAt(Editor& editor, Colour colour, float x, float y) const {
        placeStart(editor, x, y);
        const float extent = static_cast<float>(kCellUnits * m_cells);
        editor.face.paintViewSquare(editor.StartX, editor.StartY, editor.StartX + extent,
                                    editor.StartY + extent, colour);
        const int column = CellOf(x);
        const int row = CellOf(y);
        FillRect(editor.picReal.image(), column, row, column + m_cells - 1, row + m_cells - 1,
                 colour);
        editor.face.imageChanged();
    }

    int m_cells;
    bool m_moveMarksModified;
};

}  // namespace

Tool& PencilTool() {
    static Freehand pencil(1, true);
    return pencil;
}

Tool& EraserTool() {
    static Freehand eraser(2, false);
    return eraser;
}

}  // namespace tessaro
