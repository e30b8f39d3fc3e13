#pragma once

#include <string>

#include "document/IconDocument.h"
#include "document/KeptImages.h"

namespace tessaro {

// The open document: the icon, the shift buffer, whether it changed since it was saved or
// opened, and its file name.
struct Document {
    explicit Document(Colour background) : picReal(background) {}

    IconDocument picReal;
    // The shift buffer: a copy of the image as last repainted or restored.
    Image32 PicW;
    bool Modified = false;
    std::string FileName;  // "" for a new icon
    // An opened icon's images other than the edited one; none for a new icon or a picture.
    KeptImages keptImages;
};

}  // namespace tessaro
