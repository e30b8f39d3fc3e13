/*
 * Keeps the picture the view draws from: a repaint replaces it whole, and a stroke adds squares
 * until the next one.
 */
#include "window/ViewState.h"

#include <algorithm>

namespace tessaro {

void RefreshView(ViewParts view) {
    if (!view.viewState.ViewReady) return;
    const Image32& image = view.document.picReal.image();
    ShownPicture& shown = view.viewState.shown;
    shown.painted = true;
    ++shown.repaints;
    shown.image = image;
    shown.grid = view.viewState.ShowGrid;
    shown.gridColour = view.settings.GridColor;
    shown.squares.clear();
    view.document.PicW = image;
    view.face.viewSink().pictureChanged();
    view.face.previewSink().imageChanged();
}

void PaintSquare(ViewState& state, ViewSink& view, const PaintedSquare& square) {
    if (!state.ViewReady) return;
    std::vector<PaintedSquare>& squares = state.shown.squares;
    if (!squares.empty() && squares.back() == square) return;
    // With a single colour, a repeated square is still visible as painted. With several, a later
    // square may have covered it, so it has to be added again on top.
    const bool oneColour = std::all_of(squares.begin(), squares.end(), [&](const auto& painted) {
        return painted.colour == square.colour;
    });
    if (oneColour && std::find(squares.begin(), squares.end(), square) != squares.end()) return;
    squares.push_back(square);
    view.squarePainted(square.area);
}

}  // namespace tessaro
