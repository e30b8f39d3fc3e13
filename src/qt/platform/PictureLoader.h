#pragma once

#include <string>

#include "window/LoadedPicture.h"

namespace tessaro {

// Reads a picture file by what its first bytes say it is, whatever its name says: icon and
// cursor files by our own decoder (PNG entries through Qt), a file that is one PNG picture as
// an icon's PNG entry when read whole and as any other picture when adapted, GIFs and BMPs by
// our own readers,
// JPEGs by libjpeg as a stream of rows. Any other file is not a picture.
// `use` IconSamples lets a reader return only the samples the stretch reads.
PictureLoad LoadPictureFile(const std::string& path, PictureUse use = PictureUse::Whole);

}  // namespace tessaro
