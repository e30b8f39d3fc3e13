/*
 * Holds the File menu as data: each lambda captures nothing, so it converts to the plain function
 * pointer its row stores. Separators and the exit row hold null, which a caller must test before
 * calling.
 */
#include "editor/MenuTables.h"

#include <string>

#include "editor/NewIcon.h"
#include "files/SaveCommands.h"

namespace tessaro {

// The size must match the rows: a larger one would add empty rows with a null name.
const std::array<FileMenuRow, 8> kFileMenu{{
    {"mnuOpen", "&Apri un'icona", "Ctrl+A",
     [](FileParts file) {
         std::string name;
         CaricaIcona(file, name);
     },
     false},
    {"mnuNew", "&Crea una nuova icona", "Ctrl+N", [](FileParts file) { NewIcon(file); }, false},
    {"mnuExtract", "Adatta &immagine", "",
     [](FileParts file) {
         std::string name;
         CaricaImmagine(file, name);
     },
     false},
    {"sep2", "", "", nullptr, false},
    {"mnSave", "&Salva", "Ctrl+S", [](FileParts file) { SaveCommand(file.save()); }, true},
    {"mnuSave", "Salva con &nome...", "", [](FileParts file) { SaveAsCommand(file.save()); }, true},
    {"separ", "", "", nullptr, false},
    {"mnuExit", "&Esci", "", nullptr, false},
}};

}  // namespace tessaro
