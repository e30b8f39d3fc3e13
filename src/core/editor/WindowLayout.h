#pragma once

#include <optional>
#include <vector>

#include "document/Colour.h"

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

// The button of tool `index` (0 for `OptTool0`): a column of 35 x 35 buttons 40 pixels apart,
// the first at (22, 89).
constexpr PanelRect ToolButtonPlace(int index) {
    return {22, 89 + 40 * index, 35, 35};
}

// The undo and redo buttons `cmdUndo` and `CmdRedo`, beside the tools' column.
inline constexpr PanelRect kUndoButtonPlace{103, 249, 35, 35};
inline constexpr PanelRect kRedoButtonPlace{103, 288, 35, 35};

// How far down the tool panel its controls reach with `toolCount` tools, in pixels: the last
// tool's button or the redo button, whichever ends lower (324 for six tools).
constexpr int PanelControlsBottom(int toolCount) {
    const int tools = toolCount > 0 ? ToolButtonPlace(toolCount - 1).bottom() : 0;
    return tools > kRedoButtonPlace.bottom() ? tools : kRedoButtonPlace.bottom();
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
