#include "shell/ArtworkQt.h"

#include <QBitmap>
#include <QHash>
#include <QImage>

#include "artwork/Artwork.h"
#include "platform/QtColour.h"
#include "tools/Palette.h"

namespace tessaro {
namespace {

bool Inverting(const CursorArt& art, int x, int y) {
    return x >= 0 && x < 32 && y >= 0 && y < 32 && art.rows[y][x] == 'x';
}

// `size` x `size` rows of colour letters: '.' transparent, '0'..'9', 'a'..'f' standard colours.
QImage ColourArt(const std::string_view* rows, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size && x < static_cast<int>(rows[y].size()); ++x) {
            const char c = rows[y][x];
            int entry = -1;
            if (c >= '0' && c <= '9') entry = c - '0';
            if (c >= 'a' && c <= 'f') entry = c - 'a' + 10;
            if (entry >= 0) image.setPixel(x, y, ToQRgb(kStandardColours[entry]));
        }
    }
    return image;
}

}  // namespace

QCursor CursorNamed(std::string_view name) {
    const CursorArt* art = FindCursor(name);
    if (!art) return QCursor(Qt::ArrowCursor);
    // Each cursor is drawn once; the view asks for one at every tool change.
    static QHash<const CursorArt*, QCursor> made;
    if (const auto found = made.constFind(art); found != made.cend()) return *found;
    // X11 cursors cannot invert the screen: inverting pixels show black with a white halo,
    // which reads on any ground.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char c = art->rows[y][x];
            if (c == '#' || c == 'x')
                image.setPixel(x, y, qRgb(0, 0, 0));
            else if (c == 'o')
                image.setPixel(x, y, qRgb(255, 255, 255));
            else if (Inverting(*art, x - 1, y) || Inverting(*art, x + 1, y) ||
                     Inverting(*art, x, y - 1) || Inverting(*art, x, y + 1))
                image.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    return *made.insert(art, QCursor(QPixmap::fromImage(image), art->hotX, art->hotY));
}

QPixmap ToolbarPixmap(int index) {
    return QPixmap::fromImage(
        ColourArt(ToolbarPictures()[static_cast<std::size_t>(index)].data(), 16));
}

QPixmap ButtonPixmap(const ToolPicture& picture) {
    return QPixmap::fromImage(ColourArt(picture.data(), 24));
}

QImage WindowIconImage() {
    return ColourArt(WindowIconArt().data(), 32);
}

QIcon WindowIcon() {
    return QIcon(QPixmap::fromImage(WindowIconImage()));
}

}  // namespace tessaro
