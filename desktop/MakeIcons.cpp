#include <QDir>
#include <QImage>
#include <cstdio>

#include "artwork/Artwork.h"
#include "shell/ArtworkQt.h"

// Writes FOLDER/NxN/apps/NAME.png for every size of the program's icon in the hicolor theme,
// each drawn from its own design or a whole-number enlargement of one (IconSetSizes).
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER NAME\n", argv[0]);
        return 2;
    }
    for (const tessaro::IconSize& size : tessaro::IconSetSizes()) {
        const QString folder =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size.size);
        const QString file = folder + "/" + QString::fromLocal8Bit(argv[2]) + ".png";
        if (!QDir().mkpath(folder) || !tessaro::IconSetImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
