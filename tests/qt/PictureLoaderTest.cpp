#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ImageCompare.h"
#include "files/Adapt.h"
#include "platform/JpegStream.h"
#include "platform/PictureLoader.h"

namespace tessaro {
namespace {

const std::string kMissing = "Il file non esiste.";
const std::string kUnreadable = "Impossibile leggere il file.";
const std::string kEmpty = "Il file è vuoto.";
const std::string kNotAPicture = "Il file non contiene un'immagine valida.";
const std::string kDamaged = "Il file è danneggiato o incompleto.";
const std::string kTooLarge = "L'immagine è troppo grande.";

QString Fixture(const char* name) {
    return QStringLiteral(TESSARO_SOURCE_DIR "/tests/fixtures/pictures/") + name;
}

std::string Std(const QString& path) {
    return path.toStdString();
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Std(path);
    return file.readAll();
}

QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

void AppendLe16(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}
void AppendLe32(QByteArray& out, long long value) {
    AppendLe16(out, static_cast<int>(value & 0xFFFF));
    AppendLe16(out, static_cast<int>((value >> 16) & 0xFFFF));
}

// The picture as another program's reader gives it through `script` (pillow_pixels.py,
// gtk_pixels.py), with kNoColour where alpha is below 128.
std::optional<LoadedPicture> ReaderReads(const char* reader, const char* script,
                                         const QString& path) {
    QProcess python;
    python.start("/usr/bin/python3", {Fixture(script), path});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        ADD_FAILURE() << reader << " could not read " << Std(path) << " (needs /usr/bin/python3 "
                      << "with Pillow, python3-gi and gir1.2-gdkpixbuf-2.0: scripts/deps.sh test): "
                      << python.readAllStandardError().data();
        return std::nullopt;
    }
    std::istringstream text(python.readAllStandardOutput().toStdString());
    LoadedPicture picture;
    text >> picture.width >> picture.height;
    std::string token;
    while (text >> token) {
        if (token == "none") {
            picture.pixels.push_back(kNoColour);
        } else {
            const long rgb = std::strtol(token.c_str(), nullptr, 16);
            picture.pixels.push_back(Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        }
    }
    if (picture.pixels.size() != static_cast<std::size_t>(picture.width * picture.height)) {
        ADD_FAILURE() << "unexpected output of " << script << " for " << Std(path);
        return std::nullopt;
    }
    return picture;
}

std::optional<LoadedPicture> PillowReads(const QString& path) {
    return ReaderReads("Pillow", "pillow_pixels.py", path);
}

std::optional<LoadedPicture> GtkReads(const QString& path) {
    return ReaderReads("GTK", "gtk_pixels.py", path);
}

// Each channel within `tolerance` of `expected`.
::testing::AssertionResult Near(Colour actual, Colour expected, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int a = (actual >> shift) & 0xFF;
        const int e = (expected >> shift) & 0xFF;
        if (actual < 0 || std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << actual << " instead of about " << expected;
    }
    return ::testing::AssertionSuccess();
}

// Red, green, blue and white quadrants; `gray` gives two greys (left 40, right 200) instead.
QImage Quadrants(int width, int height, bool gray = false) {
    QImage image(width, height, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    const int w = width / 2;
    const int h = height / 2;
    if (gray) {
        image.fill(40);
        for (int y = 0; y < height; ++y)
            memset(image.scanLine(y) + w, 200, static_cast<std::size_t>(width - w));
        return image;
    }
    const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                             qRgb(255, 255, 255)};
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = colours[(y >= h ? 2 : 0) + (x >= w ? 1 : 0)];
    }
    return image;
}

QString WriteJpeg(const QTemporaryDir& dir, const char* name, const QImage& image) {
    const QString path = dir.filePath(name);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    EXPECT_TRUE(writer.write(image)) << Std(writer.errorString());
    return path;
}

// The colour at the middle of each quadrant: top left, top right, bottom left, bottom right.
std::vector<Colour> QuadrantCentres(const LoadedPicture& picture) {
    const int x0 = picture.width / 4, x1 = picture.width * 3 / 4;
    const int y0 = picture.height / 4, y1 = picture.height * 3 / 4;
    return {picture.at(x0, y0), picture.at(x1, y0), picture.at(x0, y1), picture.at(x1, y1)};
}

TEST(PictureLoader, ReadsBmpGifAndJpegAsPillowAndGtkDo) {
    // wide.bmp: 64 x 32 at 24 bits. alpha.bmp: alpha 0 over a colour, and alpha 128 kept
    // unblended. transparent.gif: a transparent palette entry carrying green, and a second
    // frame that must not show. photo.jpg: Qt's reader and Pillow use the same libjpeg.
    // jpeg-restart-junk.jpg: junk before a restart marker, which libjpeg skips with a warning.
    for (const char* name :
         {"wide.bmp", "alpha.bmp", "transparent.gif", "photo.jpg", "jpeg-restart-junk.jpg"}) {
        SCOPED_TRACE(name);
        const PictureLoad load = LoadPictureFile(Std(Fixture(name)));
        const PictureLoad samples = LoadPictureFile(Std(Fixture(name)), PictureUse::IconSamples);
        for (const auto& expected : {PillowReads(Fixture(name)), GtkReads(Fixture(name))}) {
            ASSERT_TRUE(expected);
            EXPECT_TRUE(test::SamePicture(load, *expected));
            LoadedPicture sampled{32, 32, {}};
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    sampled.pixels.push_back(expected->at(SampleIndex(x, expected->width),
                                                          SampleIndex(y, expected->height)));
            EXPECT_TRUE(test::SamePicture(samples, sampled)) << "its icon samples, for adapting";
        }
    }
}

// A PNG file adapted is a picture like the others, of any size a picture may have; opened, it
// is an icon's one entry, at most 256 x 256.
TEST(PictureLoader, AdaptsAPngPictureLargerThanAnyIcon) {
    const QString path = Fixture("png-wide.png");
    const PictureLoad samples = LoadPictureFile(Std(path), PictureUse::IconSamples);
    for (const auto& expected : {PillowReads(path), GtkReads(path)}) {
        ASSERT_TRUE(expected);
        LoadedPicture sampled{32, 32, {}};
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                sampled.pixels.push_back(expected->at(SampleIndex(x, expected->width),
                                                      SampleIndex(y, expected->height)));
        EXPECT_TRUE(test::SamePicture(samples, sampled));
    }
    EXPECT_EQ(LoadPictureFile(Std(path)).error,
              "L'icona è troppo grande: il massimo è 256 x 256 pixel.");
}

// Opened as an icon, a picture of any declared size gives only the top-left corner the document
// keeps: a 35-byte GIF of an 8192 x 4096 screen, and the same GIF's screen made a BMP of runs.
TEST(PictureLoader, AnIconOpenedReadsOnlyTheCornerTheDocumentKeeps) {
    QTemporaryDir dir;
    QByteArray gif("GIF89a");
    AppendLe16(gif, 8192);
    AppendLe16(gif, 4096);
    gif.append("\x80\x00\x00", 3).append("\x00\x00\x00\xff\xff\xff", 6);
    gif.append("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
    gif.append("\x02\x02\x4c\x01\x00\x3b", 6);  // one white pixel at the top left
    const PictureLoad corner =
        LoadPictureFile(Std(Write(dir, "schermo.ico", gif)), PictureUse::IconCorner);
    ASSERT_TRUE(corner.picture) << corner.error;
    EXPECT_EQ(corner.picture->width, 32);
    EXPECT_EQ(corner.picture->height, 32);
    EXPECT_EQ(corner.picture->at(0, 0), kWhite);
    EXPECT_EQ(corner.picture->at(1, 0), kNoColour);

    // The fixtures open as they open whole.
    for (const char* name : {"wide.bmp", "gif-noise.gif", "photo.jpg", "jpeg-restart-junk.jpg",
                             "gif-interlaced.gif", "masked.ico"}) {
        SCOPED_TRACE(name);
        const PictureLoad whole = LoadPictureFile(Std(Fixture(name)));
        const PictureLoad part = LoadPictureFile(Std(Fixture(name)), PictureUse::IconCorner);
        ASSERT_TRUE(whole.picture && part.picture) << whole.error << part.error;
        EXPECT_EQ(PlaceAtOrigin(*part.picture, kWhite), PlaceAtOrigin(*whole.picture, kWhite));
    }
}

// A GIF whose one image shows nothing (of zero height, of zero size, without data) or that
// has no image at all: its screen, transparent, opened or adapted.
TEST(PictureLoader, AGifWithoutPixelsShowsItsScreenTransparent) {
    for (const char* name :
         {"gif-zero-height.gif", "gif-zero-size.gif", "gif-no-data.gif", "gif-no-image.gif"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(test::SamePicture(LoadPictureFile(Std(Fixture(name))), {1, 1, {kNoColour}}));
        EXPECT_TRUE(test::SamePicture(LoadPictureFile(Std(Fixture(name)), PictureUse::IconSamples),
                                      {32, 32, std::vector<Colour>(32 * 32, kNoColour)}));
    }
}

TEST(PictureLoader, DecidesByContentNotByName) {
    QTemporaryDir dir;
    const struct {
        const char* fixture;
        const char* name;
    } cases[] = {
        {"transparent.gif", "gif.jpg"}, {"wide.bmp", "bmp.gif"},
        {"photo.jpg", "jpeg.ico"},      {"alpha.bmp", "bitmap"},
        {"gif-noise.gif", "noise.bmp"}, {"gif-interlaced.gif", "interlaced.jpeg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto expected = PillowReads(Fixture(c.fixture));
        ASSERT_TRUE(expected);
        const QString path = Write(dir, c.name, Contents(Fixture(c.fixture)));
        EXPECT_TRUE(test::SamePicture(LoadPictureFile(Std(path)), *expected));
    }
}

// Files in other formats, made by ImageMagick, each under the name of a format the loader
// reads; random bytes; an empty file.
TEST(PictureLoader, RefusesWhatIsNoneOfItsFormatsWhateverTheName) {
    QTemporaryDir dir;
    const auto make = [&](const char* format, const char* name) {
        const QString source = dir.filePath(QString("source.") + format);
        const int status = QProcess::execute(
            "/usr/bin/convert", {"-size", "7x5", "xc:#ff8000", "-fill", "#0040ff", "-draw",
                                 "point 1,1", QString(format).toUpper() + ":" + source});
        EXPECT_EQ(status, 0) << "needs ImageMagick (scripts/deps.sh test)";
        return Write(dir, name, Contents(source));
    };
    QByteArray noise(4096, '\0');
    std::uint32_t state = 12345;
    for (char& byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    const struct {
        QString path;
        const std::string& error;
        bool qtReads;
    } cases[] = {
        {make("ppm", "ppm.bmp"), kNotAPicture, true},
        {make("xpm", "xpm.jpg"), kNotAPicture, true},
        {make("xbm", "xbm.gif"), kNotAPicture, true},
        {make("tga", "tga.ico"), kNotAPicture, false},
        {Write(dir, "noise.jpg", noise), kNotAPicture, false},
        {Write(dir, "empty.gif", QByteArray()), kEmpty, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Std(c.path));
        if (c.qtReads) {
            ASSERT_TRUE(QImageReader(c.path).canRead()) << "Qt reads it by content";
        }
        const PictureLoad load = LoadPictureFile(Std(c.path));
        EXPECT_FALSE(load.picture);
        EXPECT_EQ(load.error, c.error);
    }
}

TEST(PictureLoader, OpensAPngFileAndACursorAsIconsWhateverTheirName) {
    QTemporaryDir dir;
    const auto png = PillowReads(Fixture("entry.png"));
    ASSERT_TRUE(png);
    EXPECT_TRUE(test::SamePicture(
        LoadPictureFile(Std(Write(dir, "png.jpg", Contents(Fixture("entry.png"))))), *png));

    // cursor.cur (make.sh): transparent where (3x + 5y) % 7 is 0, else (8x, 8y, 128).
    LoadedPicture cursor{32, 32, {}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            cursor.pixels.push_back((x * 3 + y * 5) % 7 ? Rgb(x * 8 % 256, y * 8 % 256, 128)
                                                        : kNoColour);
    EXPECT_TRUE(test::SamePicture(LoadPictureFile(Std(Fixture("cursor.cur"))), cursor));
    EXPECT_TRUE(test::SamePicture(
        LoadPictureFile(Std(Write(dir, "cursor.gif", Contents(Fixture("cursor.cur"))))), cursor));
}

// Real GIFs whose image covers the screen (make.sh): interlaced, 1-bit, transparent index,
// a full LZW table cleared and one never cleared, the largest minimum code size (11), a local
// table, two frames.
TEST(PictureLoader, ReadsGifsAsPillowAndGtkDoAndSamplesThemForAdapting) {
    for (const QString& path :
         {Fixture("gif-interlaced.gif"), Fixture("gif-mono.gif"), Fixture("gif-transparent.gif"),
          Fixture("gif-noise.gif"), Fixture("gif-deferred.gif"), Fixture("gif-local.gif"),
          Fixture("gif-code11.gif"), Fixture("transparent.gif"), Fixture("seethrough.gif"),
          QStringLiteral(TESSARO_SOURCE_DIR "/fuzz/corpus/loader/cscope.gif")}) {
        SCOPED_TRACE(Std(path));
        const auto pillow = PillowReads(path);
        const auto gtk = GtkReads(path);
        ASSERT_TRUE(pillow);
        ASSERT_TRUE(gtk);
        const PictureLoad whole = LoadPictureFile(Std(path));
        EXPECT_TRUE(test::SamePicture(whole, *pillow)) << "against Pillow";
        EXPECT_TRUE(test::SamePicture(whole, *gtk)) << "against GTK";

        const PictureLoad samples = LoadPictureFile(Std(path), PictureUse::IconSamples);
        ASSERT_TRUE(samples.picture) << samples.error;
        LoadedPicture expected{32, 32, {}};
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                expected.pixels.push_back(
                    pillow->at(SampleIndex(x, pillow->width), SampleIndex(y, pillow->height)));
        EXPECT_TRUE(test::SamePicture(samples, expected)) << "icon samples";
    }
}

TEST(PictureLoader, LeavesWhatAGifsImageAndDataDoNotCoverTransparent) {
    // gif-page.gif: 5 x 3 red with a blue top-left pixel at (4, 3) on a 12 x 9 screen.
    LoadedPicture page{12, 9, std::vector<Colour>(12 * 9, kNoColour)};
    for (int y = 3; y < 6; ++y)
        for (int x = 4; x < 9; ++x)
            page.pixels[static_cast<std::size_t>(y * 12 + x)] = Rgb(255, 0, 0);
    page.pixels[3 * 12 + 4] = Rgb(0, 0, 255);
    EXPECT_TRUE(test::SamePicture(LoadPictureFile(Std(Fixture("gif-page.gif"))), page));

    // gif-noise.gif with its LZW data stopped after three sub-blocks: the pixels those give,
    // then transparent ones.
    const QByteArray noise = Contents(Fixture("gif-noise.gif"));
    qsizetype at = noise.indexOf('\x2c') + 10;  // past the descriptor, at the LZW code size
    ASSERT_EQ(noise[at], 8);
    at += 1;
    for (int block = 0; block < 3; ++block)
        at += 1 + static_cast<std::uint8_t>(noise[at]);
    QTemporaryDir dir;
    const QString shortPath = Write(dir, "short.gif", noise.left(at) + QByteArray("\0\x3b", 2));
    const PictureLoad cut = LoadPictureFile(Std(shortPath));
    // The same data in a file that ends there, as a download cut short: the same picture.
    const PictureLoad ended = LoadPictureFile(Std(Write(dir, "ended.gif", noise.left(at))));
    ASSERT_TRUE(ended.picture) << ended.error;
    EXPECT_TRUE(test::SamePicture(ended, *cut.picture));
    const auto full = PillowReads(Fixture("gif-noise.gif"));
    ASSERT_TRUE(full);
    ASSERT_TRUE(cut.picture) << cut.error;
    ASSERT_EQ(cut.picture->pixels.size(), full->pixels.size());
    std::size_t decoded = 0;
    while (decoded < full->pixels.size() && cut.picture->pixels[decoded] == full->pixels[decoded])
        ++decoded;
    EXPECT_GT(decoded, 500u) << "three blocks hold 765 bytes, codes of 9 to 11 bits";
    EXPECT_LT(decoded, full->pixels.size() / 4);
    for (std::size_t i = decoded; i < full->pixels.size(); ++i)
        ASSERT_EQ(cut.picture->pixels[i], kNoColour) << "pixel " << i;
}

TEST(PictureLoader, KeepsAJpegAsStoredWhateverItsExifOrientation) {
    QImageReader turning(Fixture("rotated.jpg"));
    turning.setAutoTransform(true);
    ASSERT_EQ(turning.read().size(), QSize(8, 16)) << "the fixture asks for a quarter turn";

    const PictureLoad load = LoadPictureFile(Std(Fixture("rotated.jpg")));
    ASSERT_TRUE(load.picture) << load.error;
    EXPECT_EQ(load.picture->width, 16);
    EXPECT_EQ(load.picture->height, 8);
}

TEST(PictureLoader, OpensIconsThroughTheIconDecoder) {
    QTemporaryDir dir;

    const auto masked = PillowReads(Fixture("masked.ico"));
    ASSERT_TRUE(masked);
    EXPECT_TRUE(test::SamePicture(LoadPictureFile(Std(Fixture("masked.ico"))), *masked))
        << "bitmap entry with its mask";
    const QString renamed = Write(dir, "icon.bmp", Contents(Fixture("masked.ico")));
    EXPECT_TRUE(test::SamePicture(LoadPictureFile(Std(renamed)), *masked)) << "named as a bitmap";

    // One 3 x 2 entry holding entry.png: alpha 0 over red, alpha 64 over blue.
    const QByteArray png = Contents(Fixture("entry.png"));
    QByteArray icon;
    AppendLe16(icon, 0);
    AppendLe16(icon, 1);
    AppendLe16(icon, 1);
    icon.append(char(3)).append(char(2)).append(char(0)).append(char(0));
    AppendLe16(icon, 1);
    AppendLe16(icon, 32);
    AppendLe32(icon, png.size());
    AppendLe32(icon, 22);
    icon.append(png);
    const auto entry = PillowReads(Fixture("entry.png"));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(test::SamePicture(LoadPictureFile(Std(Write(dir, "png.ico", icon))), *entry))
        << "PNG entry";
}

TEST(PictureLoader, ReportsWhatItCannotLoad) {
    QTemporaryDir dir;
    const auto half = [](const char* fixture) {
        const QByteArray whole = Contents(Fixture(fixture));
        return whole.left(whole.size() / 2);
    };
    const QByteArray photo = Contents(Fixture("photo.jpg"));

    // A GIF whose logical screen is 10000 x 10000 around one complete 1 x 1 image.
    QByteArray hugeGif("GIF89a");
    AppendLe16(hugeGif, 10000);
    AppendLe16(hugeGif, 10000);
    hugeGif.append("\x80\x00\x00", 3).append("\x00\x00\x00\xff\xff\xff", 6);
    hugeGif.append("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
    hugeGif.append("\x02\x02\x44\x01\x00\x3b", 6);

    // BMP headers at 24 bits with no rows after them.
    const auto bmpHeader = [](int width, int height) {
        QByteArray bmp("BM");
        AppendLe32(bmp, 54);
        AppendLe32(bmp, 0);
        AppendLe32(bmp, 54);
        AppendLe32(bmp, 40);
        AppendLe32(bmp, width);
        AppendLe32(bmp, height);
        AppendLe16(bmp, 1);
        AppendLe16(bmp, 24);
        for (int i = 0; i < 6; ++i)
            AppendLe32(bmp, 0);
        return bmp;
    };

    const struct {
        const char* name;
        QByteArray bytes;
        const std::string& error;
    } cases[] = {
        {"empty.bmp", QByteArray(), kEmpty},
        {"garbage.gif", QByteArray("Questo non e' un'immagine.\n").repeated(20), kNotAPicture},
        {"half.bmp", half("wide.bmp"), kDamaged},
        {"head.gif", Contents(Fixture("transparent.gif")).left(20), kDamaged},
        {"half.jpg", half("photo.jpg"), kDamaged},
        {"no-end.jpg", photo.left(photo.size() - 2), kDamaged},
        {"broken.jpg", QByteArray("\xff\xd8\xff\xe0\x00\x02\x01\x02garbage", 15), kDamaged},
        {"headers.bmp", bmpHeader(2000, 2000), kDamaged},
        {"huge.gif", hugeGif, kTooLarge},
        {"huge.bmp", bmpHeader(20000, 20000), kTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureLoad load = LoadPictureFile(Std(Write(dir, c.name, c.bytes)));
        EXPECT_FALSE(load.picture);
        EXPECT_EQ(load.error, c.error);
    }

    EXPECT_EQ(LoadPictureFile(Std(dir.filePath("missing.gif"))).error, kMissing);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bmp"));
    EXPECT_EQ(LoadPictureFile(Std(dir.filePath("folder.bmp"))).error, kUnreadable);
}

TEST(PictureLoader, DecodesLargeJpegsKeepingTheirColours) {
    QTemporaryDir dir;
    const QString colour = WriteJpeg(dir, "colour.jpg", Quadrants(4000, 3000));
    const QString gray = WriteJpeg(dir, "gray.jpg", Quadrants(4000, 3000, true));

    const struct {
        PictureUse use;
        int width, height;
    } uses[] = {{PictureUse::Whole, 4000, 3000}, {PictureUse::IconSamples, 32, 32}};
    for (const auto& u : uses) {
        SCOPED_TRACE(u.width);
        const PictureLoad load = LoadPictureFile(Std(colour), u.use);
        ASSERT_TRUE(load.picture) << load.error;
        EXPECT_EQ(load.picture->width, u.width);
        EXPECT_EQ(load.picture->height, u.height);
        const std::vector<Colour> expected = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255),
                                              Rgb(255, 255, 255)};
        const std::vector<Colour> centres = QuadrantCentres(*load.picture);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(centres[static_cast<std::size_t>(i)],
                             expected[static_cast<std::size_t>(i)], 8))
                << "quadrant " << i;

        const PictureLoad grey = LoadPictureFile(Std(gray), u.use);
        ASSERT_TRUE(grey.picture) << grey.error;
        EXPECT_EQ(grey.picture->width, u.width);
        EXPECT_TRUE(Near(grey.picture->at(u.width / 5, u.height * 4 / 5), Rgb(40, 40, 40), 3));
        EXPECT_TRUE(Near(grey.picture->at(u.width * 4 / 5, u.height / 8), Rgb(200, 200, 200), 3));
    }

    const QByteArray whole = Contents(colour);
    const QString cut = Write(dir, "cut.jpg", whole.left(whole.size() / 2));
    const QString headerOnly = Write(dir, "head.jpg", whole.left(700));
    // Declared as 15000 x 15000: too large to hold whole; streamed, its data is found short.
    QByteArray huge = whole;
    const qsizetype frame = huge.indexOf("\xff\xc0");
    ASSERT_GT(frame, 0);
    huge[frame + 5] = huge[frame + 7] = char(15000 >> 8);
    huge[frame + 6] = huge[frame + 8] = char(15000 & 0xFF);
    const QString hugePath = Write(dir, "huge.jpg", huge);
    for (const PictureUse use : {PictureUse::Whole, PictureUse::IconSamples}) {
        const bool entire = use == PictureUse::Whole;
        SCOPED_TRACE(entire ? "whole" : "samples");
        EXPECT_EQ(LoadPictureFile(Std(cut), use).error, kDamaged);
        EXPECT_EQ(LoadPictureFile(Std(headerOnly), use).error, kDamaged);
        EXPECT_EQ(LoadPictureFile(Std(hugePath), use).error, entire ? kTooLarge : kDamaged);
    }
}

// `jpeg` with the sides its (baseline or progressive) frame header declares replaced.
QByteArray Declaring(QByteArray jpeg, int width, int height) {
    qsizetype frame = jpeg.indexOf("\xff\xc0");
    if (frame < 0) frame = jpeg.indexOf("\xff\xc2");
    EXPECT_GT(frame, 0);
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

// The first half of `jpeg`, closed with an end marker.
QByteArray HalfEnded(const QByteArray& jpeg) {
    return jpeg.left(jpeg.size() / 2) + QByteArray("\xff\xd9", 2);
}

// `jpeg` with `count` bytes of zero before its (first) scan header.
QByteArray StrayBeforeScan(QByteArray jpeg, int count) {
    return jpeg.insert(jpeg.indexOf("\xff\xda"), QByteArray(count, '\0'));
}

// `jpeg` with `count` bytes from `at` (a fraction of its size) set to stuffed 0xFF bytes: no
// Huffman code is all ones.
QByteArray BadCodesAt(QByteArray jpeg, double at, int count) {
    const auto from = static_cast<qsizetype>(static_cast<double>(jpeg.size()) * at);
    for (qsizetype i = from; i + 1 < from + count; i += 2) {
        jpeg[i] = char(0xFF);
        jpeg[i + 1] = char(0x00);
    }
    return jpeg;
}

TEST(PictureLoader, RefusesJpegsWhoseDataEndsBeforeTheirRows) {
    QTemporaryDir dir;
    const QByteArray photo = Contents(Fixture("photo.jpg"));
    const QByteArray large = Contents(WriteJpeg(dir, "large.jpg", Quadrants(4000, 3000)));
    const QByteArray medium = Contents(WriteJpeg(dir, "medium.jpg", Quadrants(1200, 800)));

    // Declared larger than their data, or cut short and closed, each ends its one scan at the
    // end marker: libjpeg reports the early end only as a warning and fills the rest with grey.
    // Cut in its last rows, below the last row the icon samples; or its codes corrupt. Past the
    // bound of 250 megapixels a JPEG is refused for any use before decoding.
    const struct {
        const char* name;
        QByteArray bytes;
        bool tooLargeWhole;
        bool tooLargeSamples;
    } damaged[] = {
        {"46000.jpg", Declaring(photo, 46000, 46000), true, true},
        {"9000.jpg", Declaring(photo, 9000, 9000), true, false},
        {"3000.jpg", Declaring(photo, 3000, 3000), false, false},
        {"2000.jpg", Declaring(photo, 2000, 2000), false, false},
        {"100.jpg", Declaring(photo, 100, 100), false, false},
        {"wide.jpg", Declaring(large, 8000, 3000), false, false},
        {"half-medium.jpg", HalfEnded(medium), false, false},
        {"half-large.jpg", HalfEnded(large), false, false},
        {"last-rows.jpg", large.left(large.size() * 199 / 200) + QByteArray("\xff\xd9", 2), false,
         false},
        {"bad-codes.jpg", BadCodesAt(large, 0.5, 64), false, false},
    };
    for (const auto& c : damaged) {
        for (const PictureUse use : {PictureUse::Whole, PictureUse::IconSamples}) {
            const bool whole = use == PictureUse::Whole;
            SCOPED_TRACE(testing::Message() << c.name << (whole ? " whole" : " samples"));
            const PictureLoad load = LoadPictureFile(Std(Write(dir, c.name, c.bytes)), use);
            EXPECT_FALSE(load.picture);
            EXPECT_EQ(load.error,
                      (whole ? c.tooLargeWhole : c.tooLargeSamples) ? kTooLarge : kDamaged);
        }
    }

    // Stray bytes before a marker lose nothing: the file loads for either use.
    const struct {
        const char* name;
        QByteArray bytes;
        int width;
    } whole[] = {
        {"stray-small.jpg", StrayBeforeScan(photo, 5), 10},
        {"stray-large.jpg", StrayBeforeScan(large, 5), 4000},
    };
    for (const auto& c : whole) {
        SCOPED_TRACE(c.name);
        const QString path = Write(dir, c.name, c.bytes);
        const PictureLoad load = LoadPictureFile(Std(path));
        ASSERT_TRUE(load.picture) << load.error;
        EXPECT_EQ(load.picture->width, c.width);
        const PictureLoad samples = LoadPictureFile(Std(path), PictureUse::IconSamples);
        ASSERT_TRUE(samples.picture) << samples.error;
        EXPECT_EQ(samples.picture->width, 32);
    }
}

// A progressive JPEG whose last scan is repeated until it holds `scans` scans.
QByteArray WithScans(const QByteArray& progressive, int scans) {
    const int held = static_cast<int>(progressive.count("\xff\xda"));
    const qsizetype last = progressive.lastIndexOf("\xff\xda");
    const QByteArray scan = progressive.mid(last, progressive.size() - 2 - last);
    return progressive.left(progressive.size() - 2) + scan.repeated(scans - held) +
           progressive.right(2);
}

// `image` as a progressive JPEG, written by Qt; empty when the writer fails.
QByteArray Progressive(const QImage& image) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    return writer.write(image) ? buffer.data() : QByteArray();
}

TEST(PictureLoader, RefusesJpegsOfMoreThan500ScansBeforeDecodingThem) {
    QTemporaryDir dir;
    const QByteArray progressive = Progressive(Quadrants(16, 16));
    ASSERT_GT(progressive.count("\xff\xda"), 2);
    // Large ones too, for either use: the check comes before decoding.
    const QByteArray large = Progressive(Quadrants(2400, 2000));
    ASSERT_FALSE(large.isEmpty());

    const struct {
        const char* name;
        QByteArray bytes;
        bool loads;
    } cases[] = {
        {"500.jpg", WithScans(progressive, 500), true},
        {"501.jpg", WithScans(progressive, 501), false},
        {"10000.jpg", WithScans(progressive, 10000), false},
        {"large-501.jpg", WithScans(large, 501), false},
        // A single-scan JPEG ends at its second scan.
        {"baseline-10000.jpg", WithScans(Contents(Fixture("photo.jpg")), 10000), false},
    };
    for (const auto& c : cases) {
        const QString path = Write(dir, c.name, c.bytes);
        for (const PictureUse use : {PictureUse::Whole, PictureUse::IconSamples}) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (use == PictureUse::Whole ? " whole" : " samples"));
            const PictureLoad load = LoadPictureFile(Std(path), use);
            EXPECT_EQ(load.picture.has_value(), c.loads) << load.error;
            if (!c.loads) {
                EXPECT_EQ(load.error, kDamaged);
            }
        }
    }
}

TEST(PictureLoader, BoundsJpegsThatHoldEveryCoefficientUntilTheirLastScan) {
    QTemporaryDir dir;
    // Progressive data for 16 x 16 under larger declared sizes: up to 100 megapixels it is
    // decoded and found short; above, refused before decoding.
    const QByteArray small = Progressive(Quadrants(16, 16));
    const struct {
        const char* name;
        int width, height;
        const std::string& error;
    } declared[] = {
        {"10000.jpg", 10000, 10000, kDamaged},
        {"10001.jpg", 10001, 10000, kTooLarge},
        {"65000.jpg", 65000, 65000, kTooLarge},
    };
    for (const auto& c : declared) {
        SCOPED_TRACE(c.name);
        const QString path = Write(dir, c.name, Declaring(small, c.width, c.height));
        EXPECT_EQ(LoadPictureFile(Std(path), PictureUse::IconSamples).error, c.error);
    }

    // Scans times pixels: 100 megapixels take ten scans, not eleven; 100 scans take 10.
    const int scans = static_cast<int>(small.count("\xff\xda"));
    ASSERT_LE(scans, 10);
    const struct {
        const char* name;
        int scans, width, height;
        const std::string& error;
    } work[] = {
        {"ten.jpg", 10, 10000, 10000, kDamaged},
        {"eleven.jpg", 11, 10000, 10000, kTooLarge},
        {"hundred.jpg", 100, 3163, 3162, kTooLarge},
        {"hundred-small.jpg", 100, 3162, 3162, kDamaged},
    };
    for (const auto& c : work) {
        SCOPED_TRACE(c.name);
        const QString path =
            Write(dir, c.name, Declaring(WithScans(small, c.scans), c.width, c.height));
        EXPECT_EQ(LoadPictureFile(Std(path), PictureUse::IconSamples).error, c.error);
    }

    // A single-scan JPEG past 250 megapixels, for either use, before decoding.
    const QByteArray baseline = Contents(Fixture("photo.jpg"));
    for (const auto& [width, height, error] :
         {std::tuple{15811, 15811, &kDamaged}, std::tuple{15812, 15812, &kTooLarge}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const QString path = Write(dir, "grande.jpg", Declaring(baseline, width, height));
        EXPECT_EQ(LoadPictureFile(Std(path), PictureUse::IconSamples).error, *error);
        EXPECT_EQ(LoadPictureFile(Std(path), PictureUse::IconCorner).error, *error);
    }

    // The same bounds, smaller: pixels of multi-scan JPEGs and libjpeg's memory, which a
    // single-scan JPEG streamed stays far below.
    const QString progressive = Write(dir, "p.jpg", Progressive(Quadrants(1000, 1000)));
    const QString progressiveTaller = Write(dir, "pt.jpg", Progressive(Quadrants(1000, 1001)));
    const QString baselineTaller = WriteJpeg(dir, "bt.jpg", Quadrants(1000, 1001));
    const QString baselineLarge = WriteJpeg(dir, "bl.jpg", Quadrants(2000, 2000));
    const JpegLimits fewPixels{1000 * 1000, JpegLimits{}.maxMemory};
    const JpegLimits littleMemory{JpegLimits{}.maxMultiScanPixels, 1024 * 1024};
    using Outcome = JpegDecoding::Outcome;
    const struct {
        const char* name;
        const QString& path;
        const JpegLimits& limits;
        Outcome outcome;
    } bounded[] = {
        {"progressive at the pixel bound", progressive, fewPixels, Outcome::Decoded},
        {"progressive past the pixel bound", progressiveTaller, fewPixels, Outcome::TooLarge},
        {"baseline past the pixel bound", baselineTaller, fewPixels, Outcome::Decoded},
        {"progressive past the memory", progressive, littleMemory, Outcome::TooLarge},
        {"baseline within the memory", baselineLarge, littleMemory, Outcome::Decoded},
    };
    for (const auto& c : bounded) {
        SCOPED_TRACE(c.name);
        const JpegDecoding decoding = DecodeJpeg(Std(c.path), PictureUse::IconSamples, c.limits);
        EXPECT_EQ(decoding.outcome, c.outcome);
        if (c.outcome == Outcome::Decoded) {
            EXPECT_EQ(decoding.picture.width, 32);
            EXPECT_TRUE(Near(decoding.picture.at(31, 31), Rgb(255, 255, 255), 8));
        }
    }
}

TEST(PictureLoader, ReadsLongThinJpegsWhole) {
    QTemporaryDir dir;
    const PictureLoad load =
        LoadPictureFile(Std(WriteJpeg(dir, "thin.jpg", Quadrants(16000, 300))));
    ASSERT_TRUE(load.picture) << load.error;
    EXPECT_EQ(load.picture->width, 16000);
    EXPECT_EQ(load.picture->height, 300);
    EXPECT_TRUE(Near(load.picture->at(12000, 250), Rgb(255, 255, 255), 8));
}

TEST(PictureLoader, ReadsLargeCmykJpegsAsQtReadsSmallOnes) {
    // The same four quadrants (red, green, blue, yellow) as CMYK JPEGs by ImageMagick: the
    // small one read by Qt's reader itself, the large one through the loader, whole and as
    // samples.
    QTemporaryDir dir;
    const auto make = [&](int side, const char* name) {
        const QString size = QString("%1x%1").arg(side);
        const QString path = dir.filePath(name);
        const int status = QProcess::execute(
            "/usr/bin/convert",
            {"-size",   size,          "xc:#ff0000", "-size",    size, "xc:#00ff00", "+append", "(",
             "-size",   size,          "xc:#0000ff", "-size",    size, "xc:#ffff00", "+append", ")",
             "-append", "-colorspace", "CMYK",       "-quality", "95", path});
        EXPECT_EQ(status, 0) << "needs ImageMagick (scripts/deps.sh test)";
        return path;
    };
    const QString small = make(20, "small.jpg");
    const QString large = make(1100, "large.jpg");
    QProcess identify;
    identify.start("/usr/bin/identify", {"-format", "%[colorspace]", large});
    ASSERT_TRUE(identify.waitForFinished(30000));
    ASSERT_EQ(identify.readAllStandardOutput(), "CMYK");

    const QImage byQt = QImage(small).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(byQt.isNull());
    const auto at = [&](int x, int y) {
        const QRgb c = byQt.pixel(x, y);
        return Rgb(qRed(c), qGreen(c), qBlue(c));
    };
    const std::vector<Colour> small4 = {at(10, 10), at(30, 10), at(10, 30), at(30, 30)};
    const std::vector<Colour> expected = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255),
                                          Rgb(255, 255, 0)};
    for (const PictureUse use : {PictureUse::Whole, PictureUse::IconSamples}) {
        const PictureLoad load = LoadPictureFile(Std(large), use);
        ASSERT_TRUE(load.picture) << load.error;
        EXPECT_EQ(load.picture->width, use == PictureUse::Whole ? 2200 : 32);
        const std::vector<Colour> large4 = QuadrantCentres(*load.picture);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(Near(large4[i], small4[i], 6)) << "quadrant " << i;
            EXPECT_TRUE(Near(large4[i], expected[i], 12)) << "quadrant " << i;
        }
    }
}

}  // namespace
}  // namespace tessaro
