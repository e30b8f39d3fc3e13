#pragma once

#include <cstdint>
#include <vector>

#include "document/Image32.h"

namespace tessaro {

// A 32 x 32 bitmap file at 24 bits per pixel holding `image` exactly.
std::vector<std::uint8_t> EncodeBmp24(const Image32& image);

}  // namespace tessaro
