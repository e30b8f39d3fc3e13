#include "document/Raster.h"
#include "tools/ToolTable.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

// Bucket fill at the press; the frame's release records it. The view shows it at that repaint.
class Bucket : public Tool {
  public:
    void press(ToolParts parts, Colour stroke, int, float x, float y) override {
        parts.document.Modified = true;
        FloodFill(parts.document.picReal.image(), CellOf(x), CellOf(y), stroke);
        parts.face.imageChanged();
    }
};

}  // namespace

Tool& FillTool() {
    static Bucket bucket;
    return bucket;
}

}  // namespace tessaro
