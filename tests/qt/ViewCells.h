#pragma once

#include <QImage>

#include "document/Image32.h"
#include "tools/ViewUnits.h"
#include "view/PicContainer.h"

namespace tessaro::test {

// The colours the editing view holds at the centres of its 32 x 32 cells, away from the grid
// dots, as an image to compare with the document.
inline Image32 ViewCells(const PicContainer* view) {
    Image32 cells(kNoColour);
    const QImage& content = view->content();
    // The content is in device pixels.
    const double unit = content.width() / static_cast<double>(kViewUnits);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const QPoint at(static_cast<int>(tessaro::CellCentre(x) * unit),
                            static_cast<int>(tessaro::CellCentre(y) * unit));
            if (!content.valid(at)) continue;
            const QRgb shown = content.pixel(at);
            cells.setPixel(x, y, Rgb(qRed(shown), qGreen(shown), qBlue(shown)));
        }
    return cells;
}

}  // namespace tessaro::test
