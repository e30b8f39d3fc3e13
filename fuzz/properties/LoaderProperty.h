#pragma once

#include <string>

namespace tessaro {

// Loads the file at `path` with LoadPictureFile, whole and for the icon's samples. What it
// promises for any file, for either use: an error with its message and no picture, or a picture
// and no error, of at least one pixel a side, within the loader's 128 MB at 4 bytes a pixel
// (within 256 x 256 for an icon file), with one value per pixel, each a colour or kNoColour; and
// opening or adapting it (placing it, stretching it into 32 x 32) gives such values too. The
// samples stretch to the icon the whole picture stretches to, and fail as it does unless it is
// too large to read whole (or, a PNG, larger than an icon). Read for its corner, a picture that
// loads whole opens as the same icon. "" when that holds, else what failed.
std::string CheckPictureFile(const std::string& path);

}  // namespace tessaro
