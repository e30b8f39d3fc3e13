#include "editor/NewIcon.h"

#include "files/Guard.h"
#include "history/History.h"

namespace tessaro {

void NewIcon(FileParts file) {
    if (!ConfirmDiscard(file.save())) return;
    Document& document = file.edit.document;
    document.Modified = false;
    document.picReal.setCommitted(std::nullopt);
    document.PicW = Image32(document.picReal.background());
    StartHistory(file.edit);
    document.FileName.clear();
    document.keptImages = {};
    document.picReal.setBackground(file.edit.settings.TransparentColor);
    // No committed picture: the image is the background alone, and the view shows just that.
    DropCommitted(file.edit);
    RefreshView(file.edit.view());
    file.edit.face.setPanelText(Panel::PointerColour, "Nuova icona");
}

}  // namespace tessaro
