#include "window/ViewState.h"

namespace tessaro {

void RefreshView(ViewParts view) {
    if (!view.viewState.ViewReady) return;
    const Image32& image = view.document.picReal.image();
    view.face.paintView(image, view.viewState.ShowGrid, view.settings.GridColor);
    view.document.PicW = image;
}

}  // namespace tessaro
