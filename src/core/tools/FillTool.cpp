#include "document/Raster.h"
#include "editor/Editor.h"
#include "tools/ToolTable.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

// Bucket fill at the press; the frame's release records it. The view shows it at that repaint.
class Bucket : public Tool {
  public:
    void press(Editor& editor, Colour stroke, int, float x, float y) override {
        editor.Modified = true;
        FloodFill(editor.picReal.image(), CellOf(x), CellOf(y), stroke);
        editor.face.imageChanged();
    }
};

}  // namespace

Tool& FillTool() {
    static Bucket bucket;
    return bucket;
}

}  // namespace tessaro
