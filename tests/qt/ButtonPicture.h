#pragma once

#include <QImage>

#include "artwork/Artwork.h"
#include "tools/Palette.h"

namespace tessaro::test {

// A tool button's picture as its letters say, worked out apart from the code that draws the
// buttons: 24 x 24 ARGB32 pixels, '.' (and any other letter) transparent, '0'..'9' and
// 'a'..'f' the opaque standard colour of that index.
inline QImage ButtonPicture(const ToolPicture& picture) {
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(0);
    for (int y = 0; y < 24; ++y) {
        const std::string_view row = picture[static_cast<std::size_t>(y)];
        for (int x = 0; x < 24 && x < static_cast<int>(row.size()); ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            const int entry = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : -1;
            if (entry < 0) continue;
            const Colour colour = kStandardColours[static_cast<std::size_t>(entry)];
            image.setPixel(x, y, qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        }
    }
    return image;
}

}  // namespace tessaro::test
