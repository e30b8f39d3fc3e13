#pragma once

#include <functional>

#include "files/OpenCommands.h"

class QMenuBar;

namespace tessaro {

// The "&File" menu `mnuFile`: open, new, adapt, save, save as, and exit, which runs `exit`.
// As it drops down, the two save items follow whether the document has a committed picture;
// the function returned does the same at any other time.
std::function<void()> AddFileMenu(QMenuBar* bar, FileParts file, std::function<void()> exit);

}  // namespace tessaro
