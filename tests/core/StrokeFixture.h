#pragma once

#include <initializer_list>
#include <utility>

#include "core/Doubles.h"
#include "document/Image32.h"
#include "tools/StrokeFrame.h"
#include "tools/ViewUnits.h"

namespace tessaro::test {

// An editor as startup leaves it, driven through the view's stroke frame. Positions are in view
// units; buttons and modifiers as tools/Input.h gives them.
struct StrokeFixture : EditorFixture {
    Colour transparent() const { return settings.TransparentColor; }
    // A picture all in the transparent colour, as the document starts.
    Image32 blank() const { return Image32(transparent()); }

    void press(int button, float x, float y, int mods = 0) {
        ViewPress(editor.tools(), button, mods, x, y);
    }
    void move(int buttons, float x, float y, int mods = 0) {
        ViewMove(editor.stroke(), buttons, mods, x, y);
    }
    void release(int button, float x, float y, int mods = 0) {
        ViewRelease(editor.stroke(), button, mods, x, y);
    }

    // One stroke of `button`: press at `from`, moves through `path`, release at the last
    // position.
    void stroke(int button, std::pair<float, float> from,
                std::initializer_list<std::pair<float, float>> path, int pressMods = 0,
                int moveMods = 0, int releaseMods = 0) {
        press(button, from.first, from.second, pressMods);
        auto last = from;
        for (auto p : path) {
            move(button, p.first, p.second, moveMods);
            last = p;
        }
        release(button, last.first, last.second, releaseMods);
    }

    // One stroke of `button` through the centres of `cells` (column, row), the first pressed.
    void drag(int button, std::initializer_list<std::pair<int, int>> cells) {
        auto it = cells.begin();
        std::pair<float, float> from{CellCentre(it->first), CellCentre(it->second)};
        press(button, from.first, from.second);
        for (++it; it != cells.end(); ++it) {
            from = {CellCentre(it->first), CellCentre(it->second)};
            move(button, from.first, from.second);
        }
        release(button, from.first, from.second);
    }
};

}  // namespace tessaro::test
