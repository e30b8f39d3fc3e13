#pragma once

#include "files/OpenCommands.h"

namespace tessaro {

// "&Crea una nuova icona": after the guard, a blank unnamed icon with a new history and no
// committed picture; panel 3 reads "Nuova icona", panel 4 keeps its text.
void NewIcon(FileParts file);

}  // namespace tessaro
