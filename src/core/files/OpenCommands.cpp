#include "files/OpenCommands.h"

#include "document/AsciiCase.h"
#include "editor/Editor.h"
#include "files/Adapt.h"
#include "files/Guard.h"
#include "files/Paths.h"
#include "history/History.h"
#include "tools/ViewCommands.h"

namespace tessaro {
namespace {

// "" when the dialog was cancelled.
std::string NameOrDialog(Editor& editor, const std::string& name, const char* filter) {
    if (!name.empty()) return Unquoted(name);
    FileDialogSpec spec;
    spec.Filter = filter;
    spec.FilterIndex = 0;
    return ShowFileDialog(editor.services, spec, 1);
}

// The blank start of a new history: no committed picture, cleared image as the base entry.
void BlankHistory(Editor& editor) {
    editor.picReal.setCommitted(std::nullopt);
    StartHistory(editor);
}

void Failed(Editor& editor, const std::string& error, Services::Icon icon) {
    editor.services.setPointer(Services::Pointer::Normal);
    // The view shows what a following save would write.
    RefreshView(editor);
    editor.services.messageBox(error, Services::Buttons::Ok, icon, "");
}

// The loaded image becomes the second history entry, unmodified, and shows.
void Loaded(Editor& editor, const Image32& image) {
    editor.picReal.setCommitted(Picture{image, {}});
    editor.PicW = editor.picReal.image();
    AddUndo(editor);
}

const char* const kUnsupported = "Tipo file non supportato";

}  // namespace

void CaricaIcona(Editor& editor, std::string& icoName) {
    if (!ConfirmDiscard(editor)) return;
    icoName = NameOrDialog(editor, icoName, "Icone (*.ico)|*.ico");
    if (icoName.empty()) return;
    const std::string before = editor.FileName;
    editor.FileName = icoName;
    BlankHistory(editor);
    editor.services.setPointer(Services::Pointer::Busy);
    const Colour transparent = editor.settings.TransparentColor;
    editor.picReal.setBackground(transparent);
    const PictureLoad load = editor.services.loadPicture(icoName, PictureUse::Whole);
    if (!load.picture) {
        // No save may write over the file that could not be read: the name goes back.
        editor.FileName = before;
        return Failed(editor, load.error, Services::Icon::Critical);
    }
    editor.services.pendingEvents();
    editor.face.setPanelText(4, SplitPath(icoName, 3));
    Loaded(editor, PlaceAtOrigin(*load.picture, transparent));
    editor.Modified = false;
    RefreshView(editor);
    editor.services.setPointer(Services::Pointer::Normal);
}

void CaricaImmagine(Editor& editor, std::string& imgName) {
    if (!ConfirmDiscard(editor, FailureIcon::None)) return;
    imgName =
        NameOrDialog(editor, imgName, "Immagini (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif;*.jpeg");
    if (imgName.empty()) return;
    BlankHistory(editor);
    editor.services.setPointer(Services::Pointer::Busy);
    editor.picReal.setBackground(editor.settings.TransparentColor);
    const PictureLoad load = editor.services.loadPicture(imgName, PictureUse::IconSamples);
    if (!load.picture) return Failed(editor, load.error, Services::Icon::None);
    Loaded(editor, StretchToIcon(*load.picture, editor.PicTestBackColor));
    editor.FileName = imgName;
    editor.face.setPanelText(4, SplitPath(editor.FileName, 3));
    editor.Modified = false;
    RefreshView(editor);
    editor.services.setPointer(Services::Pointer::Normal);
}

FileKind KindOf(const std::string& path) {
    const std::string end = LowerAscii(path.size() >= 4 ? path.substr(path.size() - 4) : path);
    if (end == ".ico") return FileKind::Icon;
    if (end == ".bmp" || end == ".gif" || end == ".jpg" || end == "jpeg") return FileKind::Picture;
    return FileKind::Unsupported;
}

void DropFiles(Editor& editor, const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    std::string path = paths.front();
    switch (KindOf(path)) {
        case FileKind::Icon:
            return CaricaIcona(editor, path);
        case FileKind::Picture:
            return CaricaImmagine(editor, path);
        case FileKind::Unsupported:
            editor.services.messageBox(kUnsupported, Services::Buttons::Ok, Services::Icon::Warning,
                                       "Tessaro");
    }
}

bool OpenCommandLine(Editor& editor, const std::string& commandLine) {
    const std::size_t first = commandLine.find_first_not_of(' ');
    if (first == std::string::npos) return true;
    const std::size_t last = commandLine.find_last_not_of(' ');
    std::string path = Unquoted(commandLine.substr(first, last - first + 1));
    if (!Exist(path)) return true;
    switch (KindOf(path)) {
        case FileKind::Icon:
            CaricaIcona(editor, path);
            return true;
        case FileKind::Picture:
            CaricaImmagine(editor, path);
            return true;
        case FileKind::Unsupported:
            editor.services.messageBox("Tipo file non supportato dal programma",
                                       Services::Buttons::Ok, Services::Icon::Information,
                                       "Tessaro");
            return false;
    }
    return true;
}

}  // namespace tessaro
