#pragma once

#include <string>

namespace tessaro {

// Loads the file at `path` with LoadPictureFile. What it promises for any file: an error with
// its message and no picture, or a picture and no error, of at least one pixel a side, within
// the loader's 128 MB at 4 bytes a pixel (within 256 x 256 for an icon file), with one value
// per pixel, each a colour or kNoColour; and opening or adapting it (placing it, stretching it
// into 32 x 32) gives such values too. Loaded for the icon's samples it gives the same error,
// or a sane picture that stretches to the same icon. "" when that holds, else what failed.
std::string CheckPictureFile(const std::string& path);

}  // namespace tessaro
