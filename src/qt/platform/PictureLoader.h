#pragma once

#include <string>

#include "files/LoadedPicture.h"

namespace tessaro {

// Reads a picture file, whatever its name says: icon files by our own decoder (PNG entries
// through Qt), BMP and GIF through Qt's reader, JPEG by libjpeg as a stream of rows.
// `use` IconSamples lets a reader return only the samples the stretch reads.
PictureLoad LoadPictureFile(const std::string& path, PictureUse use = PictureUse::Whole);

}  // namespace tessaro
