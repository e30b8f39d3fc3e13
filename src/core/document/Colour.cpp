/*
 * Splits a packed colour into its three bytes, on which the complement and the text form are
 * built.
 */
#include "document/Colour.h"

namespace tessaro {

std::array<std::uint8_t, 3> SplitRgb(Colour colour) {
    // Unsigned, so the shifts bring in zeros: 0x8E6A55 gives 85, 106, 142.
    const auto bits = static_cast<std::uint32_t>(colour);
    return {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>((bits >> 8) & 0xFF),
            static_cast<std::uint8_t>((bits >> 16) & 0xFF)};
}

Colour Complement(Colour colour) {
    const auto rgb = SplitRgb(colour);
    return Rgb(255 - rgb[0], 255 - rgb[1], 255 - rgb[2]);
}

std::string GetRgb(Colour clr) {
    const auto rgb = SplitRgb(clr);
    return "RGB(" + std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," +
           std::to_string(rgb[2]) + ")";
}

}  // namespace tessaro
