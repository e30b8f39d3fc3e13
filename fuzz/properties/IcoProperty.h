#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tessaro {

// Decodes `file` as an icon. A bitmap entry must come out as a picture of 1..256 pixels a side
// with one value per pixel, each a colour or kNoColour; placed in the document as opening
// places it, written by our encoder and decoded again, it must give the same pixels, except
// that opaque pixels of the transparent colour come back transparent (the encoder's rule).
// Checked for the default transparent colour and for the colour of the first opaque pixel. An
// error needs a message, a PNG entry its signature; PNG pixels are the picture loader's. The
// file's other images, saved with our own icon and decoded again, come back byte for byte.
// "" when all that holds, else what failed.
std::string CheckIcoRoundTrip(std::span<const std::uint8_t> file);

}  // namespace tessaro
