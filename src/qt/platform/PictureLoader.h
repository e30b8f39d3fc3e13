#pragma once

#include <string>

#include "files/LoadedPicture.h"

namespace tessaro {

// Reads a picture file, whatever its name says: icon files and BMPs by our own decoders (PNG
// entries through Qt), JPEG and GIF through Qt's reader, large JPEGs decoded at a reduced scale.
// `use` IconSamples lets a reader return only the samples the stretch reads.
PictureLoad LoadPictureFile(const std::string& path, PictureUse use = PictureUse::Whole);

}  // namespace tessaro
