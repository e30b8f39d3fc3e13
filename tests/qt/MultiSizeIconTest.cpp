#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/ImageCompare.h"
#include "files/OpenCommands.h"
#include "platform/PictureLoader.h"
#include "qt/Modal.h"
#include "qt/MouseEvents.h"
#include "qt/TestWindow.h"
#include "qt/ViewPixels.h"
#include "tools/ViewUnits.h"

// Real multi-size icons, made by other programs, opened in the window, painted on and saved:
// every image the editor does not edit comes out byte for byte, and the readers that read our
// files read the others as before.
namespace tessaro {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const fs::path kSource = TESSARO_SOURCE_DIR;
const fs::path kKeep = kSource / "tests/fixtures/keep";

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    return Bytes(bytes.begin(), bytes.end());
}

// One directory record and its data, read by hand: width and height as stored (0 for 256).
struct Entry {
    int width = 0;
    int height = 0;
    int bits = 0;
    Bytes record;  // the 12 bytes before the offset
    Bytes data;
};
std::vector<Entry> Entries(const Bytes& file) {
    const auto u16 = [&](std::size_t at) { return file.at(at) | file.at(at + 1) << 8; };
    const auto u32 = [&](std::size_t at) {
        return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < u16(4); ++i) {
        const std::size_t at = 6 + 16 * static_cast<std::size_t>(i);
        Entry e;
        e.width = file.at(at);
        e.height = file.at(at + 1);
        e.bits = u16(at + 6);
        e.record.assign(file.begin() + at, file.begin() + at + 12);
        const std::uint32_t size = u32(at + 8), offset = u32(at + 12);
        if (offset <= file.size() && size <= file.size() - offset)
            e.data.assign(file.begin() + offset, file.begin() + offset + size);
        entries.push_back(e);
    }
    return entries;
}

struct ProgramRun {
    int status = -1;
    std::string output;
};
ProgramRun RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000)) return run;
    run.output = process.readAll().toStdString();
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// Pillow's reading of one entry ("W H BPP"), as 0xRRGGBBAA words, top row first.
std::vector<std::uint32_t> PillowEntry(const fs::path& file, const QString& entry, int& side) {
    QStringList arguments = {QString::fromStdString((kSource / "tests/interop/pixels.py").string()),
                             QString::fromStdString(file.string())};
    arguments += entry.split(' ');
    const ProgramRun run = RunProgram("/usr/bin/python3", arguments);
    EXPECT_EQ(run.status, 0) << run.output;
    std::istringstream in(run.output);
    int height = 0;
    in >> side >> height;
    std::vector<std::uint32_t> pixels;
    std::string word;
    while (in >> word)
        pixels.push_back(static_cast<std::uint32_t>(std::stoul(word, nullptr, 16)));
    return pixels;
}

// What the window must show after opening: the entry Pillow reads, top left, under the one
// alpha rule (below 128 see-through, in the transparent colour; else the pixel's own colour).
Image32 ShownFrom(const std::vector<std::uint32_t>& rgba, int side, Colour transparent) {
    Image32 image(transparent);
    for (int y = 0; y < std::min(side, kIconSize); ++y)
        for (int x = 0; x < std::min(side, kIconSize); ++x) {
            const std::uint32_t p = rgba.at(static_cast<std::size_t>(y * side + x));
            const bool seeThrough = (p & 0xFF) < 128;
            image.setPixel(x, y,
                           seeThrough ? transparent
                                      : Rgb(int(p >> 24), int(p >> 16 & 0xFF), int(p >> 8 & 0xFF)));
        }
    return image;
}

// The colours at the centres of the cells on screen.
Image32 ShownCells(PicContainer* view) {
    const QImage screen = test::Screen(view);
    const double unit = screen.width() / static_cast<double>(kViewUnits);
    Image32 cells;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const QRgb shown = screen.pixel(static_cast<int>(CellCentre(x) * unit),
                                            static_cast<int>(CellCentre(y) * unit));
            cells.setPixel(x, y, Rgb(qRed(shown), qGreen(shown), qBlue(shown)));
        }
    return cells;
}

// The saved file holds the original's entries other than 32 x 32, record and data byte for
// byte and in order, with one 32 x 32 entry of 32 bits at `editedAt`.
::testing::AssertionResult KeptAround(const Bytes& original, const Bytes& saved,
                                      std::size_t editedAt) {
    std::vector<Entry> others;
    for (const Entry& e : Entries(original))
        if (e.width != 32 || e.height != 32) others.push_back(e);
    const std::vector<Entry> written = Entries(saved);
    if (written.size() != others.size() + 1)
        return ::testing::AssertionFailure()
               << written.size() << " entries saved, not " << others.size() + 1;
    const Entry& mine = written[editedAt];
    if (mine.width != 32 || mine.height != 32 || mine.bits != 32)
        return ::testing::AssertionFailure() << "entry " << editedAt << " is " << mine.width
                                             << " x " << mine.height << " at " << mine.bits;
    for (std::size_t i = 0; i < others.size(); ++i) {
        const Entry& w = written[i < editedAt ? i : i + 1];
        if (w.record != others[i].record || w.data != others[i].data)
            return ::testing::AssertionFailure()
                   << "the " << others[i].width << " x " << others[i].height << " entry (" << i + 1
                   << ". of the others) differs";
    }
    return ::testing::AssertionSuccess();
}

struct Case {
    fs::path file;
    const char* shownEntry;  // the entry the window shows, as pixels.py names it
    std::size_t editedAt;    // the saved 32 x 32 entry's place in the directory
};
const Case kCases[] = {
    {kKeep / "idle.ico", "32 32 32", 1},      // Debian's idle: 16, 32, 48, 256
    {kKeep / "im-sizes.ico", "32 32 32", 2},  // ImageMagick: 64, 48, 32, 16
    {kKeep / "first32.ico", "32 32 32", 0},   // 32 first
    {kKeep / "last32.ico", "32 32 8", 3},     // 32 last, after a PNG 256
    {kKeep / "three32.ico", "32 32 32", 1},   // three 32 x 32 of 8, 32 and 24 bits
    {kSource / "tests/fixtures/ico/multi.ico", "32 32 24", 1},  // two 32 x 32, 4 and 24 bits
    {kKeep / "no32.ico", "16 16 32", 1},                        // none: before the 48 x 48
    {kKeep / "refused.ico", "32 32 32", 0},                     // a 512 x 512 PNG beside it
};

class MultiSizeIcon : public ::testing::Test {
  protected:
    void SetUp() override {
        const ProgramRun gtk = RunProgram(
            "/usr/bin/python3", {"-c",
                                 "import PIL, gi; gi.require_version('GdkPixbuf', '2.0'); "
                                 "from gi.repository import GdkPixbuf"});
        ASSERT_EQ(gtk.status, 0) << "Pillow, python3-gi or gir1.2-gdkpixbuf-2.0 is missing "
                                    "(scripts/deps.sh test): "
                                 << gtk.output;
        ASSERT_EQ(RunProgram("icotool", {"--version"}).status, 0) << "icotool is missing";
    }
    fs::path copyIn(const fs::path& fixture) {
        const fs::path copy = fs::path(m_dir.path().toStdString()) /
                              ("icona di prova " + fixture.filename().string());
        fs::copy_file(fixture, copy, fs::copy_options::overwrite_existing);
        return copy;
    }
    // Opens `path` in the window, paints cell (5, 5) with the pencil and presses Ctrl+S; the
    // image the window shows after the stroke goes to `shown`.
    void openPaintAndSave(test::TestWindow& w, const fs::path& path, Image32& shown) {
        std::string name = path.string();
        CaricaIcona(w->editor().file(), name);
        ASSERT_EQ(w->editor().document.FileName, name);
        test::ClickCell(w->view(), 5, 5);
        shown = ShownCells(w->view());
        ASSERT_TRUE(w.activate());
        QTest::keyClick(w.window.get(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(w->editor().document.Modified) << "Ctrl+S saved nothing";
    }
    QTemporaryDir m_dir;
};

TEST_F(MultiSizeIcon, OpenPaintAndSaveKeepsEveryOtherImageAndReadersAgree) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file.filename().string());
        const fs::path path = copyIn(c.file);
        const Bytes original = ReadBytes(path);
        test::TestWindow w;
        const Colour transparent = w->editor().settings.TransparentColor;

        int side = 0;
        const auto rgba = PillowEntry(path, c.shownEntry, side);
        Image32 expected = ShownFrom(rgba, side, transparent);
        Image32 shown;
        openPaintAndSave(w, path, shown);
        expected.setPixel(5, 5, w->editor().paint.colours.LeftColor());
        EXPECT_TRUE(test::SameImage(shown, expected))
            << "the window shows the entry without a halo";
        EXPECT_TRUE(test::SameImage(w->editor().document.picReal.image(), expected));

        const Bytes saved = ReadBytes(path);
        EXPECT_TRUE(KeptAround(original, saved, c.editedAt));
        int savedSide = 0;
        const auto savedRgba = PillowEntry(path, "32 32 32", savedSide);
        const Image32 written = ShownFrom(savedRgba, savedSide, transparent);
        EXPECT_TRUE(test::SameImage(written, shown))
            << "the saved 32 x 32 entry is what the window showed";

        const fs::path before = fs::path(m_dir.path().toStdString()) / "originale.ico";
        std::ofstream(before, std::ios::binary)
            .write(reinterpret_cast<const char*>(original.data()),
                   static_cast<std::streamsize>(original.size()));
        const ProgramRun readers = RunProgram(
            "/usr/bin/python3",
            {QString::fromStdString((kSource / "tests/interop/kept_entries.py").string()),
             QString::fromStdString(before.string()), QString::fromStdString(path.string())});
        EXPECT_EQ(readers.status, 0) << readers.output;
    }
}

// The failed open gives back the old name with the old images, so the next save still keeps
// them; the blank icon it left is what is saved.
TEST_F(MultiSizeIcon, AFailedOpenBetweenTwoSavesKeepsTheFirstFilesImages) {
    const fs::path path = copyIn(kKeep / "idle.ico");
    const Bytes original = ReadBytes(path);
    test::TestWindow w;
    Image32 shown;
    openPaintAndSave(w, path, shown);
    ASSERT_TRUE(KeptAround(original, ReadBytes(path), 1));

    const fs::path broken = fs::path(m_dir.path().toStdString()) / "rotta.ico";
    std::ofstream(broken, std::ios::binary) << std::string("\0\0\1\0\1\0garbage", 14);
    bool told = false;
    test::AnswerNext<QMessageBox>([&](QMessageBox* box) {
        told = true;
        box->accept();
    });
    std::string name = broken.string();
    CaricaIcona(w->editor().file(), name);
    ASSERT_TRUE(told) << "the failed open said nothing";
    ASSERT_EQ(w->editor().document.FileName, path.string());

    test::ClickCell(w->view(), 7, 3);
    ASSERT_TRUE(w.activate());
    QTest::keyClick(w.window.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(w->editor().document.Modified);
    EXPECT_TRUE(KeptAround(original, ReadBytes(path), 1));
    EXPECT_TRUE(test::SameImage(w->editor().document.picReal.image(), ShownCells(w->view())));
}

// Alpha decides the same way in every reader where it tells transparency: 127 is see-through,
// 128 is the pixel's own colour. The fixture's pixel (x, y) has colour (16x + 3, 16y + 5,
// 200 - 8x) and alpha 127, 128, 0, 255 by x mod 4.
TEST(AlphaThreshold, IsHalfInEveryReader) {
    const fs::path folder = kSource / "tests/fixtures/alpha";
    for (const char* file : {"edge-bmp.ico", "edge-png.ico", "edge.bmp", "edge.png"}) {
        SCOPED_TRACE(file);
        const PictureLoad load = LoadPictureFile((folder / file).string());
        ASSERT_TRUE(load.picture) << load.error;
        ASSERT_EQ(load.picture->width, 16);
        int wrong = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool opaque = x % 4 == 1 || x % 4 == 3;
                const Colour want = opaque ? Rgb(16 * x + 3, 16 * y + 5, 200 - 8 * x) : kNoColour;
                if (load.picture->at(x, y) != want && wrong++ < 4)
                    ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << load.picture->at(x, y)
                                  << ", not " << want;
            }
    }
}

}  // namespace
}  // namespace tessaro
