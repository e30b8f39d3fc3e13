#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/ImageCompare.h"
#include "document/Colour.h"
#include "files/Adapt.h"
#include "files/ByteSource.h"
#include "platform/JpegStream.h"
#include "platform/PictureChecks.h"
#include "platform/PictureLoader.h"

namespace tessaro {
namespace {

std::string Std(const QString& path) {
    return path.toStdString();
}

// A photo-like JPEG by ImageMagick: smooth plasma with grain, `options` (sampling, colour
// space, progression) before the file's name.
QString Photo(const QTemporaryDir& dir, const QString& name, int width, int height,
              const QStringList& options) {
    const QString path = dir.filePath(name);
    const QString small = QString("%1x%2").arg((width + 7) / 8).arg((height + 7) / 8);
    const QStringList args = QStringList{"-size",
                                         small,
                                         "-seed",
                                         "7",
                                         "plasma:fractal",
                                         "-resize",
                                         QString("%1x%2!").arg(width).arg(height),
                                         "-seed",
                                         "7",
                                         "-attenuate",
                                         "0.4",
                                         "+noise",
                                         "Gaussian",
                                         "-quality",
                                         "90"} +
                             options + QStringList{path};
    EXPECT_EQ(QProcess::execute("/usr/bin/convert", args), 0)
        << "needs ImageMagick (scripts/deps.sh test)";
    return path;
}

// Pixel for pixel what Qt's reader makes of the file at `path` (the same libjpeg), or a
// failure naming the first few differing pixels.
::testing::AssertionResult AsQtReads(const LoadedPicture& actual, const QString& path) {
    const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (expected.isNull()) return ::testing::AssertionFailure() << "Qt cannot read it";
    if (actual.width != expected.width() || actual.height != expected.height())
        return ::testing::AssertionFailure()
               << actual.width << " x " << actual.height << " instead of " << expected.width()
               << " x " << expected.height();
    std::ostringstream diff;
    int count = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const QRgb qt = expected.pixel(x, y);
            const Colour want = Rgb(qRed(qt), qGreen(qt), qBlue(qt));
            if (actual.at(x, y) != want && count++ < 5)
                diff << " (" << x << "," << y << "): " << std::hex << actual.at(x, y)
                     << " instead of " << want << std::dec << ";";
        }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ:" << diff.str();
}

// The whole picture decoded (which must be what Qt's reader makes of it), stretched; and the
// samples alone, stretched, which must give the same icon. Fails the test when either does not
// load.
struct BothUses {
    std::optional<Image32> whole;
    std::optional<Image32> samples;
};
BothUses Adapt(const QString& path) {
    BothUses both;
    const PictureLoad whole = LoadPictureFile(Std(path), PictureUse::Whole);
    const PictureLoad samples = LoadPictureFile(Std(path), PictureUse::IconSamples);
    EXPECT_TRUE(whole.picture) << whole.error;
    EXPECT_TRUE(samples.picture) << samples.error;
    if (whole.picture) {
        EXPECT_TRUE(AsQtReads(*whole.picture, path));
        both.whole = StretchToIcon(*whole.picture, kWhite);
    }
    if (samples.picture) {
        EXPECT_EQ(samples.picture->width, kIconSize);
        EXPECT_EQ(samples.picture->height, kIconSize);
        both.samples = StretchToIcon(*samples.picture, kWhite);
    }
    return both;
}

// A checkerboard of 2 x 2 pixel squares, black at the top left, as a grey JPEG by Qt's writer.
QString Checkerboard(const QTemporaryDir& dir, int width, int height) {
    QImage image(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = (x / 2 + y / 2) % 2 ? 255 : 0;
    }
    const QString path = dir.filePath(QString("board-%1x%2.jpg").arg(width).arg(height));
    QImageWriter writer(path, "jpeg");
    writer.setQuality(100);
    EXPECT_TRUE(writer.write(image)) << Std(writer.errorString());
    return path;
}

TEST(JpegStream, AdaptsCheckerboardsOfTwoPixelSquaresToPureCellsAtAnySize) {
    QTemporaryDir dir;
    const struct { int width, height; } sizes[] = {{2000, 2000}, {2400, 2000}, {70, 45}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        const PictureLoad load =
            LoadPictureFile(Std(Checkerboard(dir, s.width, s.height)), PictureUse::IconSamples);
        ASSERT_TRUE(load.picture) << load.error;
        const Image32 icon = StretchToIcon(*load.picture, kWhite);
        int wrong = 0;
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x) {
                const bool white =
                    (SampleIndex(x, s.width) / 2 + SampleIndex(y, s.height) / 2) % 2 != 0;
                const int level = icon.pixel(x, y) & 0xFF;
                if (white ? level < 240 : level > 15) {
                    if (wrong++ < 5)
                        ADD_FAILURE() << "cell (" << x << "," << y << ") at " << level << ", "
                                      << (white ? "white" : "black") << " expected";
                }
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(JpegStream, AdaptsAsItsOwnWholeDecodeStretched) {
    QTemporaryDir dir;
    const QStringList progressive = {"-interlace", "JPEG"};
    const struct {
        const char* name;
        int width, height;
        QStringList options;
    } cases[] = {
        {"420.jpg", 640, 480, {"-sampling-factor", "2x2"}},
        {"422.jpg", 333, 250, {"-sampling-factor", "2x1"}},
        {"444.jpg", 301, 203, {"-sampling-factor", "1x1"}},
        {"440.jpg", 200, 301, {"-sampling-factor", "1x2"}},
        {"grey.jpg", 250, 170, {"-colorspace", "Gray"}},
        {"cmyk.jpg", 160, 120, {"-colorspace", "CMYK"}},
        {"restarts.jpg", 300, 200, {"-define", "jpeg:restart-interval=3"}},
        {"progressive.jpg", 640, 480, progressive},
        {"progressive-444.jpg", 300, 211, progressive + QStringList{"-sampling-factor", "1x1"}},
        {"tiny.jpg", 10, 7, {}},
        {"thin.jpg", 33, 1000, {}},
        {"large.jpg", 2100, 2000, {"-sampling-factor", "2x2"}},
        {"large-progressive.jpg", 2100, 2000, progressive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BothUses both = Adapt(Photo(dir, c.name, c.width, c.height, c.options));
        ASSERT_TRUE(both.whole && both.samples);
        EXPECT_TRUE(test::SameImage(*both.samples, *both.whole));
    }
}

// `path` coded arithmetically by jpegtran, losslessly: the same coefficients, so the same pixels.
QByteArray Arithmetic(const QString& path, const QStringList& options = {}) {
    QProcess jpegtran;
    jpegtran.start("/usr/bin/jpegtran", QStringList{"-arithmetic"} + options + QStringList{path});
    EXPECT_TRUE(jpegtran.waitForFinished()) << "needs jpegtran (scripts/deps.sh test)";
    EXPECT_EQ(jpegtran.exitCode(), 0);
    return jpegtran.readAllStandardOutput();
}

// A page by ImageMagick: black text on white in its top tenth, the rest white; an arithmetic
// coder leaves out the zeros that code most of it.
QString Page(const QTemporaryDir& dir, const QString& name, int width, int height,
             const QStringList& options) {
    const QString path = dir.filePath(name);
    const QStringList args = QStringList{"-size",
                                         QString("%1x%2").arg(width).arg(height),
                                         "xc:white",
                                         "-fill",
                                         "black",
                                         "-pointsize",
                                         QString::number(height / 20),
                                         "-draw",
                                         QString("text 10,%1 'Tessaro 32 x 32'").arg(height / 12)} +
                             options + QStringList{path};
    EXPECT_EQ(QProcess::execute("/usr/bin/convert", args), 0)
        << "needs ImageMagick (scripts/deps.sh test)";
    return path;
}

// An arithmetic-coded scan takes what lies past its data as zeros, so a cut that keeps the end
// marker loses data without a warning from libjpeg; such files are refused as the same files
// Huffman-coded are, while whole ones, whose coder left out their last zero bytes (most of a
// page's), decode as their Huffman-coded selves. A page cut where the rest is white cannot be
// told from a whole one: the zeros decode as white.
TEST(JpegStream, RefusesArithmeticCodedJpegsCutShortAndReadsWholeOnes) {
    QTemporaryDir dir;
    const QStringList progressive = {"-interlace", "JPEG"};
    const QStringList grey = {"-colorspace", "Gray"};
    const struct {
        const char* name;
        QString huffman;
        QStringList coding;
        std::vector<int> cuts;  // percentages of the file kept, all in its data
    } cases[] = {
        {"photo.jpg", Photo(dir, "photo.jpg", 640, 480, {}), {}, {5, 30, 70, 95}},
        {"progressive.jpg",
         Photo(dir, "progressive.jpg", 640, 480, progressive),
         {},
         {5, 30, 70, 95}},
        {"restarts.jpg",
         Photo(dir, "restarts.jpg", 300, 200, {"-sampling-factor", "1x1"}),
         {"-restart", "2"},
         {30, 95}},
        {"page.jpg", Page(dir, "page.jpg", 640, 480, {}), {}, {30, 70}},
        {"page-progressive.jpg",
         Page(dir, "page-progressive.jpg", 640, 480, progressive),
         {},
         {30, 70}},
        {"large-page.jpg", Page(dir, "large-page.jpg", 3000, 3000, grey), {}, {}},
    };
    for (const auto& c : cases) {
        const QByteArray arithmetic = Arithmetic(c.huffman, c.coding);
        ASSERT_EQ(arithmetic.mid(2).indexOf("\xff\xc0"), -1) << c.name;
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            const QString path = dir.filePath(name);
            QFile out(path);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
            return path;
        };
        const QString whole = write(QString("arithmetic-") + c.name, arithmetic);
        for (const PictureUse use : {PictureUse::Whole, PictureUse::IconSamples}) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (use == PictureUse::Whole ? " whole" : " samples"));
            const JpegDecoding expected = DecodeJpeg(Std(c.huffman), use);
            ASSERT_EQ(expected.outcome, JpegDecoding::Outcome::Decoded);
            const JpegDecoding read = DecodeJpeg(Std(whole), use);
            ASSERT_EQ(read.outcome, JpegDecoding::Outcome::Decoded);
            EXPECT_EQ(read.picture.pixels, expected.picture.pixels);
            for (const int percent : c.cuts) {
                const QString cut = write(
                    QString("cut-%1-").arg(percent) + c.name,
                    arithmetic.left(arithmetic.size() * percent / 100) + QByteArray("\xff\xd9", 2));
                EXPECT_EQ(DecodeJpeg(Std(cut), use).outcome, JpegDecoding::Outcome::Truncated)
                    << percent << " % kept";
            }
        }
    }
}

// A JPEG is read from the descriptor that was opened and checked: a name swapped for a pipe
// meanwhile neither blocks the decode nor is read.
TEST(JpegStream, DecodesTheCheckedDescriptorWhateverItsNameNowNames) {
    QTemporaryDir dir;
    const QString path = Photo(dir, "foto.jpg", 64, 48, {});
    const JpegDecoding byName = DecodeJpeg(Std(path), PictureUse::Whole);
    ASSERT_EQ(byName.outcome, JpegDecoding::Outcome::Decoded);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::unlink(QFile::encodeName(path).constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const JpegDecoding byDescriptor = DecodeJpeg(fd, PictureUse::Whole);
    ::close(fd);
    ASSERT_EQ(byDescriptor.outcome, JpegDecoding::Outcome::Decoded);
    EXPECT_EQ(byDescriptor.picture.pixels, byName.picture.pixels);
}

// The scans of a progressive JPEG are counted with ordinary reads: a file that is cut short
// while they are counted (here a source whose reads fail past a point, as after a truncation)
// gives the scans it still held, never a crash.
TEST(JpegStream, CountsTheScansOfAFileCutShortWhileTheyAreCounted) {
    QTemporaryDir dir;
    const QString path = Photo(dir, "progressiva.jpg", 400, 300, {"-interlace", "JPEG"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const std::span<const std::uint8_t> all(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            static_cast<std::size_t>(bytes.size()));
    const long long scans = JpegScanCount(all);
    ASSERT_GT(scans, 3);

    // Claims the whole size, then fails every read past `cut`.
    struct Shrinking : ByteSource {
        std::span<const std::uint8_t> bytes;
        std::size_t cut;
        std::uint64_t size() const override { return bytes.size(); }
        bool read(std::uint64_t offset, std::span<std::uint8_t> out) override {
            if (offset + out.size() > cut) return false;
            std::copy_n(bytes.begin() + static_cast<long>(offset), out.size(), out.begin());
            return true;
        }
    };
    for (const std::size_t cut : {std::size_t{3}, all.size() / 3, all.size() - 1, all.size()}) {
        Shrinking source;
        source.bytes = all;
        source.cut = cut;
        const long long counted = JpegScanCount(source);
        EXPECT_LE(counted, scans) << "cut at " << cut;
        EXPECT_EQ(counted, JpegScanCount(all.first(cut))) << "cut at " << cut;
    }
}

}  // namespace
}  // namespace tessaro
