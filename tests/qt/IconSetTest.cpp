#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <set>

#include "artwork/Artwork.h"
#include "shell/ArtworkQt.h"
#include "tools/Palette.h"

namespace tessaro {
namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QString IconFile(int size) {
    return QStringLiteral(TESSARO_ICON_FOLDER "/%1x%1/apps/io.github.tessaro.Tessaro.png")
        .arg(size);
}

// Each size a PNG file by its signature and header, of that many pixels either way.
TEST(IconSet, EverySizeIsAPngOfItsSize) {
    for (const int size : kSizes) {
        SCOPED_TRACE(size);
        QFile file(IconFile(size));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << IconFile(size).toStdString();
        const QByteArray bytes = file.readAll();
        ASSERT_GE(bytes.size(), 24);
        EXPECT_EQ(bytes.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(bytes.mid(12, 4), "IHDR");
        EXPECT_EQ(qFromBigEndian<quint32>(bytes.constData() + 16), quint32(size));
        EXPECT_EQ(qFromBigEndian<quint32>(bytes.constData() + 20), quint32(size));
        QImageReader reader(IconFile(size));
        EXPECT_EQ(reader.format(), "png");
        EXPECT_EQ(reader.read().size(), QSize(size, size));
    }
}

// The first differing pixel, or "" when the two are the same.
std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16, QChar('0'))
                    .arg(b.pixel(x, y), 8, 16, QChar('0'))
                    .toStdString();
    return "";
}

TEST(IconSet, TheThirtyTwoIsTheWindowIconAndTheLargerOnesItsDesign) {
    const QImage window =
        WindowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage png = QImage(IconFile(32)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(FirstDifference(png, window), "");
    for (const int size : {64, 128, 256}) {
        const QImage large = QImage(IconFile(size)).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(FirstDifference(large.scaled(32, 32), window), "") << size;
    }
}

// Each installed size, the design it is drawn from and the whole number its pixels are enlarged
// by: the small sizes a T of their own, the 48 the 16's T three times over, the 32 and its
// multiples the lettered window icon.
constexpr IconSize kMade[] = {
    {16, &kIconLetterT16, 1},  {22, &kIconLetterT22, 1},  {24, &kIconLetterT24, 1},
    {32, &kIconLettering, 1},  {48, &kIconLetterT16, 3},  {64, &kIconLettering, 2},
    {128, &kIconLettering, 4}, {256, &kIconLettering, 8},
};

QRgb LetterColour(char letter) {
    const int entry = letter >= '0' && letter <= '9'   ? letter - '0'
                      : letter >= 'a' && letter <= 'f' ? letter - 'a' + 10
                                                       : -1;
    if (entry < 0) return 0;
    const Colour c = kStandardColours[static_cast<std::size_t>(entry)];
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// `design` enlarged by nearest neighbour, worked out apart from the code that draws the set:
// pixel (x, y) is the design's letter (x / factor, y / factor).
QImage Enlarged(const IconDesign& design, int factor) {
    const int side = static_cast<int>(design.rows.size()) * factor;
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y,
                           LetterColour(design.rows[static_cast<std::size_t>(y / factor)]
                                                   [static_cast<std::size_t>(x / factor)]));
    return image;
}

TEST(IconSet, EachSizeIsTheDesignItNamesEnlargedByAWholeNumber) {
    const std::span<const IconSize> sizes = IconSetSizes();
    ASSERT_EQ(sizes.size(), std::size(kMade));
    ASSERT_EQ(std::size(kSizes), std::size(kMade));
    for (std::size_t i = 0; i < std::size(kMade); ++i) {
        const IconSize& made = kMade[i];
        SCOPED_TRACE(made.size);
        EXPECT_EQ(made.size, kSizes[i]) << "every installed size in the table";
        EXPECT_EQ(sizes[i].size, made.size);
        EXPECT_EQ(sizes[i].design, made.design)
            << sizes[i].design->name << " in place of " << made.design->name;
        EXPECT_EQ(sizes[i].factor, made.factor);
        ASSERT_EQ(static_cast<int>(made.design->rows.size()) * made.factor, made.size)
            << "no fractional resample";

        const QImage png = QImage(IconFile(made.size)).convertToFormat(QImage::Format_ARGB32);
        std::set<QRgb> designColours;
        for (std::string_view row : made.design->rows)
            for (const char letter : row)
                designColours.insert(LetterColour(letter));
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x)
                ASSERT_TRUE(designColours.count(png.pixel(x, y)))
                    << "(" << x << ", " << y << ") is no colour of " << made.design->name;
        EXPECT_EQ(FirstDifference(png, Enlarged(*made.design, made.factor)), "")
            << made.design->name << " times " << made.factor;
    }
}

// The letters blur below 32: a white T on the dark red, its bar across the top, its stem down
// the middle, the red beside the stem; the 48 is the 16's T enlarged.
TEST(IconSet, TheSmallSizesAreABoldWhiteT) {
    const QRgb red = QColor(0x80, 0, 0).rgb();
    const QRgb white = qRgb(255, 255, 255);
    for (const int size : {16, 22, 24, 48}) {
        SCOPED_TRACE(size);
        const QImage icon = QImage(IconFile(size)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(size, size));
        const int bar = size / 4;  // a row inside the bar
        const int middle = size / 2;
        EXPECT_EQ(icon.pixel(0, 0), red);
        EXPECT_EQ(icon.pixel(size - 1, size - 1), red);
        EXPECT_EQ(icon.pixel(size / 4, bar), white);
        EXPECT_EQ(icon.pixel(size - 1 - size / 4, bar), white);
        for (int y = bar; y < size * 3 / 4; ++y) {
            EXPECT_EQ(icon.pixel(middle, y), white) << y;
            EXPECT_EQ(icon.pixel(middle - 1, y), white) << y;
        }
        EXPECT_EQ(icon.pixel(size / 4, size * 2 / 3), red);
        EXPECT_EQ(icon.pixel(size - 1 - size / 4, size * 2 / 3), red);
        int whites = 0;
        for (int x = 0; x < size; ++x)
            whites += icon.pixel(x, middle) == white;
        EXPECT_GE(whites, 4) << "bold";
        EXPECT_LE(whites, size / 3);
    }
}

}  // namespace
}  // namespace tessaro
