/*
 * Draws lines, rectangles and ovals as a drag: the press shows a rubber band over the view, each
 * move stretches it, and the release hides it and draws the shape into the image, which stays
 * untouched until then. PaintState carries the start point and the band from call to call, so a
 * press has to come before the release. Line keeps its start as cell numbers and BoxShape as
 * units, so a stroke must end with the tool that began it. Each step copies the overlays first and
 * gives ShowOverlays both states, from which it reports the areas that differ.
 */
#include <algorithm>
#include <cmath>

#include "document/Raster.h"
#include "tools/Input.h"
#include "tools/ToolTable.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

// Line: `StartX`, `StartY` hold the pressed cell; the rubber band `Line1` joins cell centres.
class Line : public Tool {
  public:
    // Both ends of the band start at the centre of the pressed cell, so it has no length until a
    // move. The colour is set here and stays for the whole drag.
    void press(ToolParts parts, Colour stroke, int, float x, float y) override {
        // This has to be a copy taken before the band is touched. A reference would compare equal
        // to the new state, and the view would never be told to repaint.
        const Overlays before = parts.paint.overlays;
        const int column = CellOf(x);
        const int row = CellOf(y);
        parts.paint.StartX = static_cast<float>(column);
        parts.paint.StartY = static_cast<float>(row);
        // Bound by reference, so the assignments reach PaintState; a plain `auto` would change a
        // local copy.
        auto& band = parts.paint.overlays.Line1;
        band.colour = stroke;
        band.x1 = band.x2 = CellCentre(column);
        band.y1 = band.y2 = CellCentre(row);
        band.visible = true;
        ShowOverlays(parts.face.viewSink(), before, parts.paint.overlays);
    }

    // Both ends are worked out afresh from the stored start cell and the pointer. While the band
    // is hidden its ends still change, but ShowOverlays then reports nothing.
    MoveResult move(ToolParts parts, int, int, float x, float y) override {
        const Overlays before = parts.paint.overlays;
        const int column = CellOf(x);
        const int row = CellOf(y);
        // The press stored whole cell numbers, so the casts lose nothing.
        const int startColumn = static_cast<int>(parts.paint.StartX);
        const int startRow = static_cast<int>(parts.paint.StartY);
        auto& band = parts.paint.overlays.Line1;
        band.x1 = CellCentre(startColumn);
        band.y1 = CellCentre(startRow);
        band.x2 = CellCentre(column);
        band.y2 = CellCentre(row);
        ShowOverlays(parts.face.viewSink(), before, parts.paint.overlays);
        // Counts the steps between the two cells, not the cells covered: from column 3 to column 7
        // it gives 4, and 0 on the pressed cell's own column. The direction of the drag makes no
        // difference.
        return {x, y, std::abs(column - startColumn), std::abs(row - startRow)};
    }

    // The end cell comes from the release position itself, not from the band, so the line reaches
    // the pointer even when no move came just before. BoxShape::release does the opposite.
    void release(ToolParts parts, Colour colour, int, float x, float y) override {
        const Overlays before = parts.paint.overlays;
        // The ends are left as they were, so the one area reported is where the visible band lay.
        parts.paint.overlays.Line1.visible = false;
        ShowOverlays(parts.face.viewSink(), before, parts.paint.overlays);
        DrawLine(parts.document.picReal.image(), static_cast<int>(parts.paint.StartX),
                 static_cast<int>(parts.paint.StartY), CellOf(x), CellOf(y), colour);
    }
};

// Rectangle and oval: `StartX`, `StartY` hold the pressed cell's centre in units; the rubber
// band `Square` joins the centres of the two corner cells, the drawn shape covers both cells.
class BoxShape : public Tool {
  public:
    explicit BoxShape(ShapeKind kind) : m_kind(kind) {}

    // Starts the band at the centre of the pressed cell and sets all its looks, kind included,
    // because the rectangle and the oval share `Square` and it may still hold the other's values.
    void press(ToolParts parts, Colour stroke, int modifiers, float x, float y) override {
        const Overlays before = parts.paint.overlays;
        parts.paint.StartX = CellCentre(CellOf(x));
        parts.paint.StartY = CellCentre(CellOf(y));
        auto& band = parts.paint.overlays.Square;
        band.filled = OnlyCtrl(modifiers);
        band.fill = band.outline = stroke;
        band.kind = m_kind;
        band.left = parts.paint.StartX;
        band.top = parts.paint.StartY;
        // A size of 1 unit stands until the first move. A release without a move draws from this
        // size.
        band.width = band.height = 1;
        band.visible = true;
        ShowOverlays(parts.face.viewSink(), before, parts.paint.overlays);
    }

    // Stretches the band between the pressed cell and the pointer's cell. The band is more than a
    // picture here: release() reads the final shape back from it, so whatever this leaves in left,
    // top, width and height decides what is drawn.
    MoveResult move(ToolParts parts, int buttons, int modifiers, float x, float y) override {
        const Overlays before = parts.paint.overlays;
        auto& band = parts.paint.overlays.Square;
        // Follows the painting colour of the one button held. With both or none held the fill
        // stays as it was, and the outline keeps the colour of the press.
        if (buttons == kLeftButton) band.fill = parts.paint.colours.LeftColor();
        if (buttons == kRightButton) band.fill = parts.paint.colours.RightColor();
        // Read again on each move, so pressing or letting go of Ctrl during the drag switches the
        // band between filled and hollow.
        band.filled = OnlyCtrl(modifiers);
        // Limits the pointer before its cell is taken: -20 becomes 0 and 500 becomes 475. Since
        // release() draws from the band, this also bounds the drawn shape. The limited position is
        // the one returned, whereas Line::move returns the pointer as it came.
        x = std::clamp(x, 0.0f, 475.0f);
        y = std::clamp(y, 0.0f, 475.0f);
        const float d = CellCentre(CellOf(x));
        const float e = CellCentre(CellOf(y));
        // Sorting the two corners lets the drag go in any direction. Dragging up or left moves the
        // band's left or top and leaves width and height at zero or more, as the area reported for
        // the band needs.
        const float left = std::min(parts.paint.StartX, d);
        const float right = std::max(parts.paint.StartX, d);
        const float top = std::min(parts.paint.StartY, e);
        const float bottom = std::max(parts.paint.StartY, e);
        band.left = left;
        band.top = top;
        band.width = right - left;
        band.height = bottom - top;
        ShowOverlays(parts.face.viewSink(), before, parts.paint.overlays);
        // Cell centres lie kCellUnits apart, so this counts steps as Line::move does: corners in
        // columns 3 and 7 give 4, although the drawn shape covers five columns.
        return {x, y, static_cast<int>((right - left) / kCellUnits),
                static_cast<int>((bottom - top) / kCellUnits)};
    }

    // The pointer position is ignored; the shape ends where the last move left the band. The fill
    // depends on the modifiers held at the release, not on what the band last showed.
    void release(ToolParts parts, Colour colour, int modifiers, float, float) override {
        const Overlays before = parts.paint.overlays;
        auto& band = parts.paint.overlays.Square;
        // Hides the band but keeps its position and size, which the lines below still read through
        // the reference. Resetting the whole band here would lose the shape.
        band.visible = false;
        ShowOverlays(parts.face.viewSink(), before, parts.paint.overlays);
        // The band's edges are cell centres in units; dividing by the cell size drops the part
        // within the cell and leaves the number of the cell that holds the centre.
        const int left = RoundHalfEven(band.left) / kCellUnits;
        const int top = RoundHalfEven(band.top) / kCellUnits;
        const bool filled = OnlyCtrl(modifiers);
        auto& image = parts.document.picReal.image();
        if (m_kind == ShapeKind::Rectangle) {
            // The far edge is turned into a cell number of its own. Both corner cells belong to
            // the rectangle, so corners in columns 3 and 7 fill columns 3 to 7.
            const int right = RoundHalfEven(band.left + band.width) / kCellUnits;
            const int bottom = RoundHalfEven(band.top + band.height) / kCellUnits;
            if (filled) FillRect(image, left, top, right, bottom, colour);
            DrawRectOutline(image, left, top, right, bottom, colour);
        } else {
            // Here the size is turned into cells and added to the near corner. With left 3 and a
            // band four cells wide, w is 4 and the far column is 7, the same cell the rectangle
            // would reach.
            const int w = RoundHalfEven(band.width) / kCellUnits;
            const int h = RoundHalfEven(band.height) / kCellUnits;
            DrawEllipse(image, left, top, left + w, top + h, colour, filled);
        }
    }

  private:
    // Set once by the constructor; it picks the band's look at the press and the drawing routine
    // at the release.
    ShapeKind m_kind;
};

}  // namespace

Tool& LineTool() {
    static Line line;
    return line;
}

// The rectangle and the oval are two objects of one class that differ in m_kind alone; the stroke
// itself is in PaintState, so neither carries anything over from one drag to the next.
Tool& RectangleTool() {
    static BoxShape rectangle(ShapeKind::Rectangle);
    return rectangle;
}

Tool& OvalTool() {
    static BoxShape oval(ShapeKind::Ellipse);
    return oval;
}

// Button pictures and cursors of the tools of this file.
// clang-format off
// Line.
const ToolPicture kLinePicture{{
    "........................",
    "........................",
    "........................",
    "....................0...",
    "...................00...",
    "..................00....",
    ".................00.....",
    "................00......",
    "...............00.......",
    "..............00........",
    ".............00.........",
    "............00..........",
    "...........00...........",
    "..........00............",
    ".........00.............",
    "........00..............",
    ".......00...............",
    "......00................",
    ".....00.................",
    "....00..................",
    "...00...................",
    "...0....................",
    "........................",
    "........................",
}};

// Inverting cross at the hotspot, with a stroke.
const CursorArt kLineCursor{"LINEA", 4, 4, {{
    "....x...........................",
    "....x...........................",
    "....x...........................",
    "....x...........................",
    "xxxxxxxxx.......................",
    "....x...........................",
    "....x.ooo.......................",
    "....x.o#oo......................",
    "....x.oo#oo.....................",
    ".......oo#oo....................",
    "........oo#oo...................",
    ".........oo#oo..................",
    "..........oo#oo.................",
    "...........oo#oo................",
    "............oo#oo...............",
    ".............oo#oo..............",
    "..............oo#oo.............",
    "...............oo#oo............",
    "................oo#oo...........",
    ".................oo#oo..........",
    "..................oo#o..........",
    "...................ooo..........",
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

// Rectangle.
const ToolPicture kRectanglePicture{{
    "........................",
    "........................",
    "........................",
    "........................",
    "....9999999999999999....",
    "....9999999999999999....",
    "....99............99....",
    "....99............99....",
    "....99............99....",
    "....99............99....",
    "....99............99....",
    "....99............99....",
    "....99............99....",
    "....99............99....",
    "....99............99....",
    "....99............99....",
    "....99............99....",
    "....99............99....",
    "....9999999999999999....",
    "....9999999999999999....",
    "........................",
    "........................",
    "........................",
    "........................",
}};

// Inverting cross at the hotspot, with a rectangle.
const CursorArt kRectangleCursor{"RECT", 6, 6, {{
    "................................",
    "......x.........................",
    "......x.........................",
    "......x.........................",
    "......x.........................",
    "......x.........................",
    ".xxxxxxxxxxx....................",
    "......x.........................",
    "......x.........................",
    "......x.........................",
    "......x.........................",
    "......x....oooooooooooooooo.....",
    "...........o##############o.....",
    "...........o#oooooooooooo#o.....",
    "...........o#o..........o#o.....",
    "...........o#o..........o#o.....",
    "...........o#o..........o#o.....",
    "...........o#o..........o#o.....",
    "...........o#o..........o#o.....",
    "...........o#o..........o#o.....",
    "...........o#oooooooooooo#o.....",
    "...........o##############o.....",
    "...........oooooooooooooooo.....",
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

// Oval.
const ToolPicture kOvalPicture{{
    "........................",
    "........................",
    "........................",
    "........................",
    "........cccccccc........",
    "......cccccccccccc......",
    "....cccc........cccc....",
    "...ccc............ccc...",
    "...cc..............cc...",
    "..cc................cc..",
    "..cc................cc..",
    "..cc................cc..",
    "..cc................cc..",
    "..cc................cc..",
    "..cc................cc..",
    "...cc..............cc...",
    "...ccc............ccc...",
    "....cccc........cccc....",
    "......cccccccccccc......",
    "........cccccccc........",
    "........................",
    "........................",
    "........................",
    "........................",
}};

// Inverting cross at the hotspot, with an ellipse.
const CursorArt kOvalCursor{"OVAL", 6, 6, {{
    "................................",
    "......x.........................",
    "......x.........................",
    "......x.........................",
    "......x.........................",
    "......x.........................",
    ".xxxxxxxxxxx....................",
    "......x.........................",
    "......x.........................",
    "......x.........................",
    "......x.........................",
    "......x.........oooooooo........",
    "..............ooo######ooo......",
    ".............oo##oooooo##oo.....",
    "............oo#ooo....ooo#oo....",
    "...........oo#oo........oo#oo...",
    "...........o#oo..........oo#o...",
    "...........o#o............o#o...",
    "...........o#o............o#o...",
    "...........o#oo..........oo#o...",
    "...........oo#oo........oo#oo...",
    "............oo#ooo....ooo#oo....",
    ".............oo##oooooo##oo.....",
    "..............ooo######ooo......",
    "................oooooooo........",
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
