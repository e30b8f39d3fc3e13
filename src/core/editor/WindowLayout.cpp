/*
 * Works out window geometry and panel colours as plain calculations: each function takes its sizes
 * as arguments, keeps no state and leaves it to the caller to apply the result.
 */
#include "editor/WindowLayout.h"

#include <algorithm>
#include <cmath>

#include "tools/ToolTable.h"
#include "tools/ViewUnits.h"

namespace tessaro {

std::optional<ViewPlace> PlaceView(double clientWidth, double clientHeight, int statusBarHeight,
                                   int toolbarHeight, int panelWidth) {
    // The 20 is a margin of 10 on both sides: 600 high with bars of 20 and 40 leaves 520.
    const int h = RoundHalfEven(clientHeight - 20 - statusBarHeight - toolbarHeight);
    const int w = RoundHalfEven(clientWidth - 20 - panelWidth);
    const int side = std::min(h, w);
    if (side < 0) return std::nullopt;
    return ViewPlace{10, 10 + toolbarHeight, side};
}

Size LeastBody(int panelWidth, int barsWidth) {
    return {std::max(panelWidth + 20, barsWidth), PanelControlsBottom(kToolCount)};
}

HeightChange HeightAfterBarToggle(int height, int least, int grown) {
    // At height 400, least 450 and nothing grown, this gives height 450 and grown 50.
    if (height < least) return {least, grown + least - height};
    // At height 500, least 480 and grown 50, only 20 can go back, leaving height 480 and 30 still
    // owed.
    const int back = std::min(grown, height - least);
    return {height - back, grown - back};
}

WindowPlace CentredWindow(FrameMargins frame, Size outer, Size least, int screenX, int screenY,
                          int screenWidth, int screenHeight) {
    const Size inner{std::max(outer.width - frame.left - frame.right, least.width),
                     std::max(outer.height - frame.top - frame.bottom, least.height)};
    const int outerWidth = inner.width + frame.left + frame.right;
    const int outerHeight = inner.height + frame.top + frame.bottom;
    return {screenX + (screenWidth - outerWidth) / 2, screenY + (screenHeight - outerHeight) / 2,
            inner};
}

std::vector<Colour> PanelShading(Colour face, int width) {
    if (width <= 0) return {};
    std::vector<Colour> columns(static_cast<std::size_t>(width), face);
    const auto rgb = SplitRgb(face);
    // Subtracting k makes the shading fade towards the middle: at width 100, k is 1.28, so d falls
    // from 126.72 at the edge to 1.28 at i = 49.
    const float k = 128.0f / static_cast<float>(width);
    const int last = RoundHalfEven(width / 2.0);
    for (int i = 0; i <= last; ++i) {
        const float d = 128.0f / static_cast<float>(i + 1) - k;
        const auto part = [d](std::uint8_t c) {
            // The absolute value keeps a channel darker than d from going negative: 100 at the
            // edge above becomes 27, and 200 becomes 73.
            return RoundHalfEven(std::fabs(static_cast<float>(c) - d));
        };
        const Colour colour = Rgb(part(rgb[0]), part(rgb[1]), part(rgb[2]));
        if (i < width) columns[static_cast<std::size_t>(i)] = colour;
        if (width - 1 - i >= 0) columns[static_cast<std::size_t>(width - 1 - i)] = colour;
    }
    return columns;
}

}  // namespace tessaro
