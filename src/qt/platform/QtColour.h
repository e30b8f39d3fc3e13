#pragma once

#include <QColor>

#include "document/Colour.h"

namespace tessaro {

// 0x00BBGGRR to Qt's colour; the shell's only conversion point.
inline QColor ToQColor(Colour colour) {
    const auto rgb = SplitRgb(colour);
    return QColor(rgb[0], rgb[1], rgb[2]);
}

inline QRgb ToQRgb(Colour colour) {
    const auto rgb = SplitRgb(colour);
    return qRgb(rgb[0], rgb[1], rgb[2]);
}

}  // namespace tessaro
