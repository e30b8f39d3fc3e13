/*
 * Paints freehand strokes for the pencil and the eraser, which are one class with a different
 * block size and a different rule for marking the document modified during moves. Presses and
 * moves with a button held both go through paintAt, which records the block's corner, paints the
 * block in the view, fills the same cells of the image and alerts the preview if a cell changed.
 * The stroke is therefore in the image as it is drawn, with no work left for a release here. The
 * start position lives in PaintState, not in the tool objects.
 */
#include "document/Raster.h"
#include "tools/Input.h"
#include "tools/ToolTable.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

// Pencil (1 cell) and eraser (2 x 2 cells): paint the cell under the pointer, in the view
// over the picture it shows and into the document's image. `StartX`, `StartY`: the painted cell's
// corner, units.
class Freehand : public Tool {
  public:
    // `cells` is the side of the painted block. The cell under the pointer is the block's top left
    // one, so a side of 2 adds the cells to the right and below.
    Freehand(int cells, bool moveMarksModified)
        : m_cells(cells), m_moveMarksModified(moveMarksModified) {}

    // Paints with the colour the caller passes, whereas move() looks its colour up in
    // PaintColours. The two agree as long as the caller takes `stroke` from the same painting
    // colours.
    void press(ToolParts parts, Colour stroke, int, float x, float y) override {
        parts.document.Modified = true;
        paintAt(parts, stroke, x, y);
    }

    // The eraser has no colour of its own here: like the pencil it paints with the current left or
    // right painting colour, so those must already hold the colour it is to leave behind.
    MoveResult move(ToolParts parts, int buttons, int, float x, float y) override {
        if (m_moveMarksModified) parts.document.Modified = true;
        // `buttons` is the whole set held, compared for equality and not bit by bit. With left and
        // right together it is 3, which matches neither test, so nothing is painted and just the
        // start position follows the pointer.
        if (buttons == kLeftButton)
            paintAt(parts, parts.paint.colours.LeftColor(), x, y);
        else if (buttons == kRightButton)
            paintAt(parts, parts.paint.colours.RightColor(), x, y);
        else
            placeStart(parts, x, y);
        // Hands back the pointer position unchanged and, unlike the shape tools, gives no width or
        // height in cells.
        return {x, y};
    }

  private:
    // Snaps the position to the corner of its cell, so all positions within one cell give the same
    // start. It also runs on moves that paint nothing, which keeps the start under the pointer
    // between strokes.
    static void placeStart(ToolParts parts, float x, float y) {
        parts.paint.StartX = static_cast<float>(kCellUnits * CellOf(x));
        parts.paint.StartY = static_cast<float>(kCellUnits * CellOf(y));
    }

    // The view works in units and the image in cells, so the same block is worked out twice, once
    // for each. Both start from CellOf of the same position, which keeps them in step.
    void paintAt(ToolParts parts, Colour colour, float x, float y) const {
        placeStart(parts, x, y);
        const float extent = static_cast<float>(kCellUnits * m_cells);
        // The view square is painted on each call, even where the image already has the colour;
        // the test further down spares the preview alone.
        PaintSquare(parts.viewState, parts.face.viewSink(),
                    {{parts.paint.StartX, parts.paint.StartY, parts.paint.StartX + extent,
                      parts.paint.StartY + extent},
                     colour});
        // FillRect takes the last column and row as part of the area, hence the - 1 below. At
        // column 10 the pencil fills 10 to 10 and the eraser 10 to 11.
        const int column = CellOf(x);
        const int row = CellOf(y);
        // A move within a painted cell changes nothing the preview shows.
        if (FillRect(parts.document.picReal.image(), column, row, column + m_cells - 1,
                     row + m_cells - 1, colour))
            parts.face.previewSink().imageChanged();
    }

    // Side of the square block, in cells: 1 for the pencil, 2 for the eraser.
    int m_cells;
    // Whether move() sets Modified as well; press() sets it in either case.
    bool m_moveMarksModified;
};

}  // namespace

Tool& PencilTool() {
    static Freehand pencil(1, true);
    return pencil;
}

// A separate object from the pencil, but both write the same StartX and StartY of PaintState.
Tool& EraserTool() {
    static Freehand eraser(2, false);
    return eraser;
}

// Button pictures and cursors of the tools of this file.
// clang-format off
// Pencil.
const ToolPicture kPencilPicture{{
    "........................",
    "........................",
    "........................",
    ".................000....",
    "................0ccc0...",
    "...............0ccc40...",
    "..............0ffc440...",
    ".............0f87840....",
    "............0ee7880.....",
    "...........0eee680......",
    "..........0eee660.......",
    ".........0eee660........",
    "........0eee660.........",
    ".......0eee660..........",
    "......0eee660...........",
    ".....0eee660............",
    "....0eee660.............",
    "....0fe660..............",
    "...0ff760...............",
    "...0f700................",
    "...000..................",
    "..0.....................",
    "........................",
    "........................",
}};

// Pencil; the hotspot is its tip.
const CursorArt kPencilCursor{"MATITA", 8, 23, {{
    "................................",
    "................................",
    ".........................###....",
    "........................#ooo#...",
    ".......................###ooo#..",
    "......................#oo##oo#..",
    ".....................###oo##o#..",
    "....................#oo##oo##...",
    "...................#oooo##o#....",
    "..................#oooo#o##.....",
    ".................#oooo#oo#......",
    "................#oooo#oo#.......",
    "...............#oooo#oo#........",
    "..............#oooo#oo#.........",
    ".............#oooo#oo#..........",
    "............#oooo#oo#...........",
    "...........#oooo#oo#............",
    "..........#oooo#oo#.............",
    "..........##oo#oo#..............",
    "..........#o##oo#...............",
    ".........#ooo#o#................",
    ".........#oo###.................",
    ".........###....................",
    "........#.......................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
}}};

// Eraser.
const ToolPicture kEraserPicture{{
    "........................",
    "........................",
    "........................",
    "........................",
    "........................",
    "........................",
    "........00..............",
    "......00dd00............",
    "....00dddddd00..........",
    "..00ddddddddd000........",
    "..000dddddd0099900......",
    "..05500dd00999999900....",
    "..05555009999999999900..",
    "..055555000999999999900.",
    "..055555011009999990010.",
    "...00555011110099001110.",
    ".....005011111100111110.",
    ".......0011111110111110.",
    ".........00111110111100.",
    "...........0011101100...",
    ".............001000.....",
    "...............00.......",
    "........................",
    "........................",
}};

// Eraser block; the hotspot is its lower-left corner.
const CursorArt kEraserCursor{"GOMMA", 1, 10, {{
    "................................",
    "..........##....................",
    "........##oo##..................",
    "......##oooooo##................",
    "....##oooooooooo##..............",
    "...#o##oooooooooo###............",
    "...#ooo##oooooo#######..........",
    "..#oooooo##oo###########........",
    "..#oooooooo###############......",
    ".#oooooooooo#oo##########o#.....",
    ".#ooooooooo####oo######oo##.....",
    "..##ooooooo######oo##oo###......",
    "....##oooo#########oo#####......",
    "......##oo#########o#####.......",
    "........###########o#####.......",
    "..........########o#####........",
    "............######o###..........",
    "..............###o##............",
    "................##..............",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
}}};
// clang-format on

}  // namespace tessaro
