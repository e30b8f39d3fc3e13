#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "platform/QtColour.h"
#include "shell/ArtworkQt.h"
#include "tools/Palette.h"

namespace {

// A bold white "T" on the window icon's dark red: its seven letters do not read below 32.
QImage LetterT(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(tessaro::ToQRgb(tessaro::kStandardColours[4]));
    const int margin = (3 * size + 8) / 16;
    const int bar = margin;
    const int stem = bar + bar % 2 + size % 2;  // as even as the size, so the T is centred
    const QColor white = QColor::fromRgb(tessaro::ToQRgb(tessaro::kStandardColours[15]));
    QPainter painter(&image);
    painter.fillRect(margin, margin, size - 2 * margin, bar, white);
    painter.fillRect((size - stem) / 2, margin, stem, size - 2 * margin, white);
    return image;
}

// The window icon's design at `size` pixels: its own pixels at 32, each one a square of them
// at the multiples of 32, the 256 one reduced smoothly at 48; the letter T below 32.
QImage IconAt(int size) {
    const QImage art = tessaro::WindowIconImage();
    if (size < 32) return LetterT(size);
    if (size % 32 == 0)
        return art.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return art.scaled(256, 256, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// Writes FOLDER/NxN/apps/NAME.png for every size of the program's icon in the hicolor theme.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER NAME\n", argv[0]);
        return 2;
    }
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        const QString file = folder + "/" + QString::fromLocal8Bit(argv[2]) + ".png";
        if (!QDir().mkpath(folder) || !IconAt(size).save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
