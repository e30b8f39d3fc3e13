/*
 * Fills a region of the document's image in a single step at the press, and holds the pictures for
 * the fill button and cursor. The press marks the document modified, floods the image from the
 * cell under the pointer and then tells the preview that the image changed. It sends nothing to
 * the view sink itself, unlike the freehand tools, which paint the view as they go. The class has
 * no fields, so one shared object can serve every press.
 */
#include "document/Raster.h"
#include "tools/ToolTable.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

// Bucket fill at the press; the frame's release records it. The view shows it at that repaint.
class Bucket : public Tool {
  public:
    // The unnamed number is the modifiers, so Ctrl makes no difference here. The colour arrives
    // already chosen in `stroke`; the painting colours are not consulted.
    void press(ToolParts parts, Colour stroke, int, float x, float y) override {
        parts.document.Modified = true;
        FloodFill(parts.document.picReal.image(), CellOf(x), CellOf(y), stroke);
        // Comes after the fill, so that a preview reading the image during this call finds the new
        // cells. It is sent whether or not the fill changed a cell.
        parts.face.previewSink().imageChanged();
    }
};

}  // namespace

Tool& FillTool() {
    // Built at the first call and kept until the program ends; callers get a reference and must
    // not delete it.
    static Bucket bucket;
    return bucket;
}

// Button pictures and cursors of the tools of this file.
// clang-format off
// Paint bucket.
const ToolPicture kFillPicture{{
    "........................",
    "........................",
    "........................",
    "...............0000.....",
    ".........000000....0....",
    "........0f999f0.....0...",
    ".......0f9999900.....0..",
    "......0f99999f080...0...",
    "......09999990f880..0...",
    ".....0f99999f0ff8800....",
    ".....099999f0ffff80.....",
    ".....99999f0ffffff80....",
    "....9900000ffffffff80...",
    "....99.0ffffffffffff0...",
    "....99..0fffffffffff0...",
    "....9....0fffffffff0....",
    "....9.....0ffffffff0....",
    "...999.....00fffff0.....",
    "...991.......0ff00......",
    "....1.........00........",
    "........................",
    "........................",
    "........................",
    "........................",
}};

// Tilted paint bucket; the hotspot ends the drip.
const CursorArt kFillCursor{"FILL", 5, 24, {{
    "................................",
    "................................",
    "................................",
    "...............oooooo...........",
    "...........###oo####ooo.........",
    ".........##ooo##oooo##oo........",
    "........#ooo##o#o..ooo#oo.......",
    ".......#oo#####o#....oo#o.......",
    "......#oo######o##....o#o.......",
    ".....#oo#######o#o#...o#o.......",
    "....#oo#######oo#oo#..o#o.......",
    "....#o#######oo#oooo#oo#o.......",
    "....#o######oo#oooooo##oo.......",
    "....#######oo#ooooooo#oo........",
    "....o####ooo#ooooooooo#.........",
    "...o##oooo##ooooooooooo#........",
    "...o######oooooooooooooo#.......",
    "...o##o#oooooooooooooooo#.......",
    "...o##o.#oooooooooooooo#........",
    "...o##o..#ooooooooooooo#........",
    "...o##o...##oooooooooo#.........",
    "..oo##oo....#oooooooo#..........",
    "..o####o.....#ooooo##...........",
    "..o####o......#oo##.............",
    "..oo##oo.......##...............",
    "...oooo.........................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
}}};
// clang-format on

}  // namespace tessaro
