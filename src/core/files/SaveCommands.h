#pragma once

#include <string>

#include "document/Document.h"
#include "document/Settings.h"
#include "files/AtomicWrite.h"
#include "window/Face.h"
#include "window/Services.h"

namespace tessaro {

// What saving touches: the document, the formats' colours, the platform, and panel 4.
struct SaveParts {
    Document& document;
    const Settings& settings;
    Services& services;
    Face& face;
    const SaveContext& saving;  // how the file is written, and where a save in place journals
};

enum class SaveResult { Saved, Cancelled, Failed };

// The icon of a failed save's message: the stop icon, or none where the command that asked for
// the save shows its own failures without one.
enum class FailureIcon { Stop, None };

// Writes the document's image to `nome` (its surrounding quotes removed, in the caller's
// variable too): `Indice` 1 as an icon whose transparent pixels are the transparent colour,
// with the opened icon's other images kept around it, 2 as a 24-bit bitmap alone with those
// pixels in the bitmap background colour. On success `Modified` is cleared, `FileName` is
// `nome` and panel 4 shows its file name; a failure shows its description, with
// `failureIcon`, and changes none of them, nor the file that was there. Over the file whose
// other images could not be kept it first asks, and No writes nothing and returns false.
bool Salva(SaveParts save, std::string& nome, int Indice,
           FailureIcon failureIcon = FailureIcon::Stop);

// "&Salva": to `FileName`, the format from its ending ("ico" an icon, anything else a bitmap
// named with "bmp"); Save As when there is no name yet.
SaveResult SaveCommand(SaveParts save);

// "Salva con &nome...": asks for a name with the icon pair preselected; the pair chosen
// decides the format. A failed save shows `failureIcon`.
SaveResult SaveAsCommand(SaveParts save, FailureIcon failureIcon = FailureIcon::Stop);

// Whether "&Salva" and "Salva con &nome..." are enabled as the File menu drops down.
bool SaveItemsEnabled(const Document& document);

}  // namespace tessaro
