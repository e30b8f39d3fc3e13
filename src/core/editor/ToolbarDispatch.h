#pragma once

#include <array>
#include <string>
#include <string_view>

#include "artwork/Artwork.h"
#include "files/OpenCommands.h"

namespace tessaro {

// One toolbar button. The buttons show their pictures alone: no caption, no keys.
struct ToolbarRow {
    std::string_view tag;  // the button's "tag"
    const ToolbarPicture* picture;
    void (*command)(FileParts file);
};

// The toolbar's nine buttons, left to right.
extern const std::array<ToolbarRow, 9> kToolbar;

// Runs the command of the toolbar button tagged `tag` (an exact match); another tag does
// nothing. The commands' own tests decide: no enabled state stands between.
void ToolbarCommand(FileParts file, const std::string& tag);

}  // namespace tessaro
