#pragma once

#include <optional>
#include <vector>

#include "document/Colour.h"
#include "document/Image32.h"

namespace tessaro {

// Where the square editing view goes, in pixels of the window's client area.
struct ViewPlace {
    int left;
    int top;
    int side;
};

// The view's place for a client area of `clientWidth` x `clientHeight` (the whole area below
// the menu bar, bars included), with the bars' heights (0 when hidden) and the tool panel's
// width. None when the side would be negative: the view then keeps its last place.
std::optional<ViewPlace> PlaceView(double clientWidth, double clientHeight, int statusBarHeight,
                                   int toolbarHeight, int panelWidth);

// A control's place in the tool panel, in pixels of the panel.
struct PanelRect {
    int left;
    int top;
    int width;
    int height;
    constexpr int bottom() const { return top + height; }  // the first row below it
    bool operator==(const PanelRect&) const = default;
};

// The other controls of the tool panel, which the tools' buttons keep clear of: the palette
// `pic16Color`, the wells `PicMouse0`, `PicMouse1` and `picMask`, the shift arrows `CmdAlto`,
// `CmdSx`, `cmdDx` and `CmdBasso`, the preview's frame `Shape1` round `picReal`, and the undo
// and redo buttons `cmdUndo` and `CmdRedo`.
inline constexpr PanelRect kPalettePlace{7, 10, 162, 42};
inline constexpr PanelRect kWellPlaces[]{{72, 65, 25, 25}, {104, 65, 25, 25}, {140, 65, 25, 25}};
inline constexpr PanelRect kShiftPlaces[]{
    {111, 126, 23, 21}, {80, 156, 21, 23}, {144, 156, 21, 23}, {111, 192, 23, 21}};
inline constexpr PanelRect kPreviewFramePlace{104, 151, 38, 38};
// The preview `picReal` inside its frame, the icon at its real size centred in it.
inline constexpr PanelRect kPreviewPlace{
    kPreviewFramePlace.left + (kPreviewFramePlace.width - kIconSize) / 2,
    kPreviewFramePlace.top + (kPreviewFramePlace.height - kIconSize) / 2, kIconSize, kIconSize};
inline constexpr PanelRect kUndoButtonPlace{103, 249, 35, 35};
inline constexpr PanelRect kRedoButtonPlace{103, 288, 35, 35};

// The most tools whose buttons fit the panel's design height (PanelControlsBottom 324).
inline constexpr int kMostToolsAtDesignSize = 12;

// The button of tool `index` of `count` tools (0 for `OptTool0`; 0 <= index < count), 35 x 35
// pixels. Up to six tools: one column 40 pixels apart, the first at (22, 89). From seven on:
// two columns at x 3 and 42, rows 39 pixels apart from y 94, filled down the first column and
// then the second; six rows up to kMostToolsAtDesignSize tools, which keep to x 3..77 and
// y 94..324, left of the shift arrows and below the wells; past it, count / 2 rows (rounded up),
// reaching further down the panel.
constexpr PanelRect ToolButtonPlace(int index, int count) {
    if (count <= 6) return {22, 89 + 40 * index, 35, 35};
    const int rows = count > kMostToolsAtDesignSize ? (count + 1) / 2 : 6;
    return {3 + 39 * (index / rows), 94 + 39 * (index % rows), 35, 35};
}

// How far down the tool panel its controls reach with `toolCount` tools, in pixels: the lowest
// tool's button or the redo button, whichever ends lower (324 for six tools, and up to
// kMostToolsAtDesignSize).
constexpr int PanelControlsBottom(int toolCount) {
    int bottom = kRedoButtonPlace.bottom();
    for (int i = 0; i < toolCount; ++i)
        if (ToolButtonPlace(i, toolCount).bottom() > bottom)
            bottom = ToolButtonPlace(i, toolCount).bottom();
    return bottom;
}

struct Size {
    int width;
    int height;
};

// The least area between the bars, in pixels, that shows every control of a tool panel
// `panelWidth` wide, with the tools of the tool table, beside the view's margins of 10 and is as
// wide as `barsWidth`, the widest of the bars. The window's least inner size adds the bars' heights
// to it.
Size LeastBody(int panelWidth, int barsWidth);

// The window's inner height after a bar was shown or hidden. `height` is the inner height now,
// `least` the least inner height that holds the tool panel now (Size::height of LeastBody plus
// the bars), `grown` what earlier toggles added. Below `least` the window grows to it; above,
// it gives back what it grew, no more than the room it now has to spare.
struct HeightChange {
    int height;
    int grown;
};
HeightChange HeightAfterBarToggle(int height, int least, int grown);

// The widths of the frame a window manager puts around the window, in pixels (0 without one).
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where a window goes whose outer size, frame included, is `outer`, with `least` its least
// inner size: the inner size, that outer size less the frame but never below `least`, and the
// frame's top-left corner, centred in `screen` (x, y, width, height) as a whole window.
struct WindowPlace {
    int x;
    int y;
    Size inner;
};
WindowPlace CentredWindow(FrameMargins frame, Size outer, Size least, int screenX, int screenY,
                          int screenWidth, int screenHeight);

// The tool panel's shading: the colour of each of its `width` columns, from the face colour.
std::vector<Colour> PanelShading(Colour face, int width);

}  // namespace tessaro
