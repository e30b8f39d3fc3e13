#pragma once

#include <QColor>
#include <cstdint>

#include "document/Colour.h"

namespace tessaro {

// 0x00BBGGRR to Qt's colour; the shell's only conversion point.
inline QColor ToQColor(Colour colour) {
    const auto rgb = SplitRgb(colour);
    return QColor(rgb[0], rgb[1], rgb[2]);
}

// Opaque; the top byte of `colour` is ignored. Bit by bit, for the view's and the preview's
// pixel loops.
inline QRgb ToQRgb(Colour colour) {
    const auto bits = static_cast<std::uint32_t>(colour);
    return 0xFF000000u | ((bits & 0xFFu) << 16) | (bits & 0xFF00u) | ((bits >> 16) & 0xFFu);
}

}  // namespace tessaro
