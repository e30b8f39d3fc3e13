/*
 * Carries out the two save commands by writing the document's picture to disk as an icon or a
 * bitmap. SaveCommand takes the target from the document's file name, or passes on to
 * SaveAsCommand when there is none, and SaveAsCommand asks for a name through the file dialog.
 * Both hand a name and a format number to Salva, which encodes, writes and reports. The document's
 * state and the panel change only after a write that returned no error. A No to the overwrite
 * question comes back as false too, so the commands report it as Failed, not Cancelled.
 */
#include "files/SaveCommands.h"

#include "document/AsciiCase.h"
#include "files/AtomicWrite.h"
#include "files/BmpCodec.h"
#include "files/IcoCodec.h"
#include "files/Paths.h"

namespace tessaro {
namespace {

constexpr char kOverwriteOthers[] =
    "Il file contiene altre immagini che Tessaro non può conservare. Sovrascriverlo con la sola "
    "immagine di 32 x 32 pixel?";

std::string Bytes(const std::vector<std::uint8_t>& data) {
    return std::string(data.begin(), data.end());
}

// The bitmap name that "&Salva" derives from a picture's name: foto.jpg, foto.jpeg, foto.gif
// all give foto.bmp.
std::string BitmapName(std::string name) {
    // The four-letter ending is tested first: replacing only three characters of "foto.jpeg" would
    // leave "foto.jbmp".
    if (name.size() >= 4 && LowerAscii(name.substr(name.size() - 4)) == "jpeg") {
        name.replace(name.size() - 4, 4, "bmp");
    } else if (name.size() >= 3) {
        name.replace(name.size() - 3, 3, "bmp");
    } else {
        name = "bmp";
    }
    return name;
}

}  // namespace

bool Salva(SaveParts save, std::string& nome, int Indice, FailureIcon failureIcon) {
    nome = Unquoted(nome);
    const Settings& settings = save.settings;
    KeptImages& kept = save.document.keptImages;
    // Decided once and used twice: to ask before the write, and to clear the flag after it
    // succeeded.
    const bool overIncomplete = kept.incomplete && SameFile(nome, kept.source);
    if (overIncomplete &&
        save.services.messageBox(kOverwriteOthers, Services::Buttons::YesNo,
                                 Services::Icon::Warning, "Tessaro") != Services::Answer::Yes)
        return false;
    std::string error;
    if (Indice == 1) {
        save.services.setPointer(Services::Pointer::Busy);
        error = WriteWholeFile(
            nome, Bytes(EncodeIco(save.document.picReal.image(), settings.TransparentColor, kept)),
            save.saving);
        save.services.setPointer(Services::Pointer::Normal);
    } else {
        Image32 PicTmp;
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x) {
                const Colour c = save.document.picReal.pixel(x, y);
                // The bitmap is written with 24 bits a pixel and has no transparency, so the
                // transparent colour is swapped in a temporary image and picReal stays as drawn.
                PicTmp.setPixel(x, y, c == settings.TransparentColor ? settings.BmpBackColor : c);
            }
        error = WriteWholeFile(nome, Bytes(EncodeBmp24(PicTmp)), save.saving);
    }
    // An empty string means the write succeeded. Returning here keeps `Modified`, `FileName` and
    // the panel as they were.
    if (!error.empty()) {
        save.services.messageBox(
            error, Services::Buttons::Ok,
            failureIcon == FailureIcon::Stop ? Services::Icon::Critical : Services::Icon::None, "");
        return false;
    }
    // The file now holds all there is to keep.
    if (overIncomplete) kept.incomplete = false;
    save.document.Modified = false;
    save.document.FileName = nome;
    save.face.setPanelText(Panel::FileName, SplitPath(save.document.FileName, 3));
    return true;
}

SaveResult SaveCommand(SaveParts save) {
    if (save.document.FileName.empty()) return SaveAsCommand(save);
    const std::string& name = save.document.FileName;
    // Compares the last three characters without regard to case, so "foto.ICO" is saved as an
    // icon.
    const bool icon = name.size() >= 3 && LowerAscii(name.substr(name.size() - 3)) == "ico";
    // A copy, because Salva rewrites its argument; the document takes the new name only once the
    // file is written.
    std::string target = icon ? name : BitmapName(name);
    return Salva(save, target, icon ? 1 : 2) ? SaveResult::Saved : SaveResult::Failed;
}

SaveResult SaveAsCommand(SaveParts save, FailureIcon failureIcon) {
    FileDialogSpec spec;
    spec.Filter = "Icons (*.ico)|*.ico|Bitmaps (*.bmp)|*.bmp";
    spec.DefExt = ".ico";
    spec.FilterIndex = 0;
    // In the folder of the document's file, where it is likely to be saved again.
    spec.InitDir = ExistingFolderOf(save.document.FileName);
    std::string name = ShowFileDialog(save.services, spec, 2);
    if (name.empty()) return SaveResult::Cancelled;
    // Only the two pairs exist; anything else the dialog reports means the first.
    const int format = spec.FilterIndex == 2 ? 2 : 1;
    return Salva(save, name, format, failureIcon) ? SaveResult::Saved : SaveResult::Failed;
}

bool SaveItemsEnabled(const Document& document) {
    return document.picReal.hasPicture();
}

}  // namespace tessaro
