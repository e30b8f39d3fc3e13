#pragma once

#include <string>
#include <vector>

#include "files/SaveCommands.h"
#include "history/History.h"

namespace tessaro {

// What opening touches: the edit it replaces (with the guard's save) and the platform.
struct FileParts {
    EditParts edit;
    Services& services;
    const SaveContext& saving;

    // The save these parts hold: the guard's before an open, and the file menu's commands.
    SaveParts save() const { return {edit.document, edit.settings, services, edit.face, saving}; }
};

// Opens an icon file: after the guard (and the Open dialog when `icoName` is empty), the
// icon's image at its own size in the top-left corner over the transparent colour, with a
// new history of two entries (blank, loaded). A file that fails to load leaves the blank
// icon of a new history and shows the error.
void CaricaIcona(FileParts file, std::string& icoName);

// Adapts a picture: the whole picture stretched into 32 x 32, each axis on its own.
void CaricaImmagine(FileParts file, std::string& imgName);

enum class FileKind { Icon, Picture, Unsupported };

// By the last four characters of `path`, lower-cased: ".ico", or ".bmp", ".gif", ".jpg",
// "jpeg".
FileKind KindOf(const std::string& path);

// Files dropped on the view: the first one only.
void DropFiles(FileParts file, const std::vector<std::string>& paths);

// The command line at startup. False when the program must end at once (a file of an
// unsupported type); a missing file is ignored.
bool OpenCommandLine(FileParts file, const std::string& commandLine);

}  // namespace tessaro
