#include "shell/ArtworkQt.h"

#include <QApplication>
#include <QBitmap>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <utility>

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

// `art` over `device` x `device` device pixels: each device pixel shows the art pixel it falls
// in, so every art pixel is a solid block and no colour is blended.
QImage Replicated(const QImage& art, int device) {
    // Row by row through the lines, not pixel by pixel through pixel() and setPixel().
    const QImage source = art.convertToFormat(QImage::Format_ARGB32);
    const int across = source.width(), down = source.height();
    if (across == device && down == device) return source;
    QImage image(device, device, QImage::Format_ARGB32);
    if (source.isNull() || image.isNull()) return image;
    for (int y = 0; y < device; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y * down / device));
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < device; ++x)
            to[x] = from[x * across / device];
    }
    return image;
}

// An icon of one piece of art, its pixmaps replicated at whatever resolution they are asked.
class ArtIconEngine : public QIconEngine {
  public:
    explicit ArtIconEngine(QImage art) : m_art(std::move(art)) {}
    QIconEngine* clone() const override { return new ArtIconEngine(m_art); }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        painter->drawPixmap(rect, picture);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // `size` in device pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        const int device = std::min(size.width(), size.height());
        if (device <= 0) return {};
        QPixmap picture = QPixmap::fromImage(Replicated(m_art, device));
        if (mode != QIcon::Normal && mode != QIcon::Active) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        picture.setDevicePixelRatio(scale);
        return picture;
    }

  private:
    QImage m_art;
};

QIcon ArtIcon(QImage art) {
    return QIcon(new ArtIconEngine(std::move(art)));
}

}  // namespace

QPixmap ReplicatedPixmap(const QImage& art, qreal ratio) {
    if (ratio <= 0) ratio = qApp->devicePixelRatio();
    QPixmap picture =
        QPixmap::fromImage(ratio == 1 ? art : Replicated(art, qRound(art.width() * ratio)));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QCursor CursorNamed(std::string_view name, qreal ratio) {
    const CursorArt* art = FindCursor(name);
    return art ? CursorOf(*art, ratio) : QCursor(Qt::ArrowCursor);
}

QCursor CursorOf(const CursorArt& cursor, qreal ratio) {
    const CursorArt* art = &cursor;
    if (ratio <= 0) ratio = qApp->devicePixelRatio();
    // Each cursor is drawn once per ratio; the view asks for one at every tool change.
    static QHash<QPair<const CursorArt*, qreal>, QCursor> made;
    const QPair<const CursorArt*, qreal> key(art, ratio);
    if (const auto found = made.constFind(key); found != made.cend()) return *found;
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
    // The hotspot stays in the art's pixels, which are logical pixels at any ratio.
    return *made.insert(key, QCursor(ReplicatedPixmap(image, ratio), art->hotX, art->hotY));
}

QIcon ToolbarIcon(const ToolbarPicture& picture) {
    return ArtIcon(ColourArt(picture.data(), 16));
}

QIcon ButtonIcon(const ToolPicture& picture) {
    return ArtIcon(ColourArt(picture.data(), 24));
}

QImage WindowIconImage() {
    return ColourArt(WindowIconArt().data(), 32);
}

QIcon WindowIcon() {
    return QIcon(QPixmap::fromImage(WindowIconImage()));
}

QImage IconSetImage(const IconSize& size) {
    const std::span<const std::string_view> rows = size.design->rows;
    const QImage art = ColourArt(rows.data(), static_cast<int>(rows.size()));
    return size.factor == 1 ? art : Replicated(art, size.size);
}

}  // namespace tessaro
