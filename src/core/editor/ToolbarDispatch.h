#pragma once

#include <string>

#include "files/OpenCommands.h"

namespace tessaro {

// The tags of the toolbar's nine buttons, in order.
inline constexpr const char* kToolbarTags[9] = {"apri", "salva", "gira", "alto", "basso",
                                                "sx",   "dx",    "vert", "oriz"};

// Runs the command of the toolbar button tagged `tag` (an exact match); another tag does
// nothing. The commands' own tests decide: no enabled state stands between.
void ToolbarCommand(FileParts file, const std::string& tag);

}  // namespace tessaro
