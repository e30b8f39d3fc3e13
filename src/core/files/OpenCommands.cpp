#include "files/OpenCommands.h"

#include <utility>

#include "document/AsciiCase.h"
#include "files/Adapt.h"
#include "files/Guard.h"
#include "files/Paths.h"
#include "history/History.h"

namespace tessaro {
namespace {

// "" when the dialog was cancelled. The dialog starts in the folder of the document's file.
std::string NameOrDialog(FileParts file, const std::string& name, const char* filter) {
    if (!name.empty()) return Unquoted(name);
    FileDialogSpec spec;
    spec.Filter = filter;
    spec.FilterIndex = 0;
    spec.InitDir = ExistingFolderOf(file.edit.document.FileName);
    return ShowFileDialog(file.services, spec, 1);
}

// The blank start of a new history: no committed picture, cleared image as the base entry.
void BlankHistory(EditParts edit) {
    edit.document.picReal.setCommitted(std::nullopt);
    StartHistory(edit);
}

void Failed(FileParts file, const std::string& error, Services::Icon icon) {
    file.services.setPointer(Services::Pointer::Normal);
    // The view shows what a following save would write.
    RefreshView(file.edit.view());
    file.services.messageBox(error, Services::Buttons::Ok, icon, "");
}

// The loaded image becomes the second history entry, unmodified, and shows.
void Loaded(EditParts edit, const Image32& image) {
    edit.document.picReal.setCommitted(Picture{image, {}});
    edit.document.PicW = edit.document.picReal.image();
    AddUndo(edit);
}

const char* const kUnsupported = "Tipo file non supportato";

}  // namespace

void CaricaIcona(FileParts file, std::string& icoName) {
    if (!ConfirmDiscard(file.save())) return;
    icoName = NameOrDialog(file, icoName, "Icone (*.ico)|*.ico");
    if (icoName.empty()) return;
    const std::string before = file.edit.document.FileName;
    file.edit.document.FileName = icoName;
    BlankHistory(file.edit);
    file.services.setPointer(Services::Pointer::Busy);
    const Colour transparent = file.edit.settings.TransparentColor;
    file.edit.document.picReal.setBackground(transparent);
    // Only the top-left corner the document keeps: a picture of any declared size costs no
    // more than that.
    PictureLoad load = file.services.loadPicture(icoName, PictureUse::IconCorner);
    if (!load.picture) {
        // No save may write over the file that could not be read: the name goes back, and with
        // it the images kept from that name's file, which were never replaced.
        file.edit.document.FileName = before;
        return Failed(file, load.error, Services::Icon::Critical);
    }
    file.edit.document.keptImages = std::move(load.others);
    file.edit.document.keptImages.source = icoName;
    file.services.pendingEvents();
    file.edit.face.setPanelText(Panel::FileName, SplitPath(icoName, 3));
    Loaded(file.edit, PlaceAtOrigin(*load.picture, transparent));
    file.edit.document.Modified = false;
    RefreshView(file.edit.view());
    file.services.setPointer(Services::Pointer::Normal);
}

void CaricaImmagine(FileParts file, std::string& imgName) {
    if (!ConfirmDiscard(file.save(), FailureIcon::None)) return;
    imgName = NameOrDialog(file, imgName, "Immagini (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif;*.jpeg");
    if (imgName.empty()) return;
    BlankHistory(file.edit);
    file.services.setPointer(Services::Pointer::Busy);
    file.edit.document.picReal.setBackground(file.edit.settings.TransparentColor);
    const PictureLoad load = file.services.loadPicture(imgName, PictureUse::IconSamples);
    if (!load.picture) return Failed(file, load.error, Services::Icon::None);
    // What the picture leaves see-through takes the transparent colour in force, so that it
    // stays transparent after the colour was changed in the settings.
    Loaded(file.edit, StretchToIcon(*load.picture, file.edit.settings.TransparentColor));
    file.edit.document.FileName = imgName;
    file.edit.document.keptImages = {};
    file.edit.face.setPanelText(Panel::FileName, SplitPath(file.edit.document.FileName, 3));
    file.edit.document.Modified = false;
    RefreshView(file.edit.view());
    file.services.setPointer(Services::Pointer::Normal);
}

FileKind KindOf(const std::string& path) {
    const std::string end = LowerAscii(path.size() >= 4 ? path.substr(path.size() - 4) : path);
    if (end == ".ico") return FileKind::Icon;
    if (end == ".bmp" || end == ".gif" || end == ".jpg" || end == "jpeg") return FileKind::Picture;
    return FileKind::Unsupported;
}

void DropFiles(FileParts file, const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    std::string path = paths.front();
    switch (KindOf(path)) {
        case FileKind::Icon:
            return CaricaIcona(file, path);
        case FileKind::Picture:
            return CaricaImmagine(file, path);
        case FileKind::Unsupported:
            file.services.messageBox(kUnsupported, Services::Buttons::Ok, Services::Icon::Warning,
                                     "Tessaro");
    }
}

bool OpenCommandLine(FileParts file, const std::string& commandLine) {
    const std::size_t first = commandLine.find_first_not_of(' ');
    if (first == std::string::npos) return true;
    const std::size_t last = commandLine.find_last_not_of(' ');
    std::string path = Unquoted(commandLine.substr(first, last - first + 1));
    if (!Exist(path)) return true;
    switch (KindOf(path)) {
        case FileKind::Icon:
            CaricaIcona(file, path);
            return true;
        case FileKind::Picture:
            CaricaImmagine(file, path);
            return true;
        case FileKind::Unsupported:
            file.services.messageBox("Tipo file non supportato dal programma",
                                     Services::Buttons::Ok, Services::Icon::Information, "Tessaro");
            return false;
    }
    return true;
}

}  // namespace tessaro
