/*
 * Compares pictures with what outside programs make of them, so that a mistake shared by our
 * encoder and decoder cannot hide. Two tests encode sample pictures into a temporary folder and
 * read them back through Pillow, directly or from a PNG that icotool or ImageMagick made of them.
 * The third goes the other way and holds DecodeIco against Pillow's reading of the fixtures. Each
 * outside picture comes in through readWithPillow, which parses a size and hexadecimal words
 * printed by a script. The comparison helpers return an AssertionResult that lists the first
 * differing pixels. A missing tool fails the test instead of skipping it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/BmpCodec.h"
#include "files/IcoCodec.h"

// Our icon and bitmap files as independent programs read them (Pillow, icotool, ImageMagick),
// and the icon fixtures of tests/fixtures/ico as we read them against what Pillow reports.
namespace tessaro {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Must stay above kFixtures, which is built from it: such constants are initialised in the order
// they are written.
const fs::path kSource = TESSARO_SOURCE_DIR;
const fs::path kFixtures = kSource / "tests/fixtures/ico";
// The same interpreter that SetUp probes for Pillow. A python3 found through PATH could be another
// installation without it.
const std::string kPython = "/usr/bin/python3";
constexpr Colour kKey = Rgb(85, 106, 142);

struct Outcome {
    // Stays -1 when the pipe can't be opened and is set to -1 when the command is ended by a
    // signal, so neither passes for the success value 0.
    int status = -1;
    std::string output;  // stdout and stderr together
};
Outcome RunCommand(const std::string& command) {
    Outcome result;
    // popen runs the text in a shell, which is why a builtin such as command -v works here. The
    // error stream joins the output so that failure messages can show it.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    // Reads until the command closes its end; closing the pipe earlier could break off a command
    // that is still writing.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// `path` as one word of the shell, whatever it holds.
std::string ShellQuoted(const fs::path& path) {
    // Inside single quotes the shell takes everything literally except the quote itself. That one
    // is written as close, escaped quote, reopen: it's becomes 'it'\''s'.
    std::string quoted(1, '\'');
    for (const char c : path.string())
        quoted.append(c == '\'' ? "'\\''" : std::string(1, c));
    quoted.push_back('\'');
    return quoted;
}

// A file that can't be opened gives an empty vector, not an error.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// The stream closes on return, so an outside program started next sees all the bytes.
void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A picture as another program reports it: 0xRRGGBBAA words, top row first.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // No range check: x and y must lie inside the picture. In a picture 32 wide, (1, 2) is word 2
    // * 32 + 1 = 65.
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Pillow's reading of `file`; for an icon, `entry` is "WIDTH HEIGHT BPP" choosing the entry.
::testing::AssertionResult readWithPillow(const fs::path& file, Rgba& picture,
                                          const std::string& entry = "") {
    // The entry is left unquoted on purpose, so that the shell splits "32 32 32" into three
    // arguments and an empty one adds none.
    const Outcome r = RunCommand(kPython + " " + ShellQuoted(kSource / "tests/interop/pixels.py") +
                                 " " + ShellQuoted(file) + " " + entry);
    if (r.status != 0)
        return ::testing::AssertionFailure() << "pixels.py failed on " << file << ": " << r.output;
    std::istringstream in(r.output);
    // Callers reuse one Rgba for several readers; without the reset the new words would be
    // appended to the old ones.
    picture = Rgba();
    in >> picture.width >> picture.height;
    std::string word;
    while (in >> word)
        picture.pixels.push_back(static_cast<std::uint32_t>(std::stoul(word, nullptr, 16)));
    // A size that did not parse leaves the width at 0. The word count must match too, because at()
    // relies on it.
    if (picture.width <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width * picture.height))
        return ::testing::AssertionFailure() << "unreadable output of pixels.py: " << r.output;
    return ::testing::AssertionSuccess();
}

std::string Hex(std::uint32_t rgba) {
    // Eight digits and the terminator.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", rgba);
    return text;
}

// Each pixel of `image`: where it equals `transparent`, the reader reports alpha 0 (and, when
// `colourZero`, colour 0 too); elsewhere alpha 255 and the exact colour.
::testing::AssertionResult readsAsOurs(const Rgba& theirs, const Image32& image, Colour transparent,
                                       bool colourZero) {
    // Checked first because the loops below index the other picture by our size.
    if (theirs.width != kIconSize || theirs.height != kIconSize)
        return ::testing::AssertionFailure()
               << "size " << theirs.width << "x" << theirs.height << " instead of 32x32";
    std::ostringstream diff;
    int count = 0;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const Colour c = image.pixel(x, y);
            const auto rgb = SplitRgb(c);
            // The colour moves up to make room for the alpha byte: Rgb(255, 0, 0) becomes
            // 0xff0000ff.
            const std::uint32_t want =
                c == transparent ? 0
                                 : (std::uint32_t{rgb[0]} << 24 | std::uint32_t{rgb[1]} << 16 |
                                    std::uint32_t{rgb[2]} << 8 | 0xFF);
            const std::uint32_t got = theirs.at(x, y);
            // Without colourZero a transparent pixel may keep any colour: 0x556a8e00 passes since
            // its low byte is 0. With it, only 0x00000000 does.
            const bool same = c == transparent && !colourZero ? (got & 0xFF) == 0 : got == want;
            // Every differing pixel is counted, but only the first five are described. The count
            // is raised only when the pixel differs.
            if (!same && count++ < 5)
                diff << " (" << x << "," << y << ") is " << Hex(got) << " not " << Hex(want) << ";";
        }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ:" << diff.str();
}

// Our decoding equals Pillow's: alpha below 128 there is kNoColour here, any other alpha the
// colour.
::testing::AssertionResult sameAsPillow(const LoadedPicture& ours, const Rgba& theirs) {
    if (ours.width != theirs.width || ours.height != theirs.height)
        return ::testing::AssertionFailure()
               << "size " << ours.width << "x" << ours.height << " instead of " << theirs.width
               << "x" << theirs.height;
    std::ostringstream diff;
    int count = 0;
    for (int y = 0; y < ours.height; ++y)
        for (int x = 0; x < ours.width; ++x) {
            const std::uint32_t p = theirs.at(x, y);
            // Our pictures have no partial alpha, so the reader's is cut at the middle:
            // 0x0a141e7f, alpha 127, gives kNoColour, and 0x0a141e80 gives Rgb(10, 20, 30).
            const Colour want = (p & 0xFF) < 128
                                    ? kNoColour
                                    : Rgb(int(p >> 24), int(p >> 16 & 0xFF), int(p >> 8 & 0xFF));
            if (ours.at(x, y) != want && count++ < 5)
                diff << " (" << x << "," << y << ") is " << ours.at(x, y) << " not " << want
                     << " (Pillow " << Hex(p) << ");";
        }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ:" << diff.str();
}

class Interop : public ::testing::Test {
  protected:
    void SetUp() override {
        const struct {
            const char* check;
            const char* missing;
        } tools[] = {
            {"/usr/bin/python3 -c 'import PIL'",
             "/usr/bin/python3 with Pillow is missing: install python3 and python3-pil"},
            {"command -v icotool", "icotool is missing: install icoutils"},
            {"command -v convert", "ImageMagick's convert is missing: install imagemagick"},
        };
        // A failed ASSERT here keeps the test body from running, and m_dir is then still empty.
        for (const auto& tool : tools)
            ASSERT_EQ(RunCommand(tool.check).status, 0)
                << tool.missing << " (scripts/deps.sh test)";
        // mkdtemp writes the chosen name over the X's, so this must be a writable array, not a
        // pointer to a literal.
        char name[] = "/tmp/tessaro-interop-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        m_dir = name;
    }
    void TearDown() override {
        std::error_code ignored;
        // SetUp may have stopped before the folder was made. The error code keeps a failed removal
        // from throwing.
        if (!m_dir.empty()) fs::remove_all(m_dir, ignored);
    }
    fs::path m_dir;
};

struct Sample {
    const char* name;
    Image32 image;
    // Only the icon test uses this; as a bitmap the same picture must come back with this colour
    // visible.
    Colour transparent;
};
std::vector<Sample> Samples() {
    Image32 pattern, opaque, corners(kKey), blackAndWhite;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            // Red takes the values 3, 11, up to 251 and so is never 85, the red of kKey: no pixel
            // of the opaque sample turns transparent by chance. Green falls from 250 to 33, within
            // range.
            const Colour c = Rgb(8 * x + 3, 250 - 7 * y, (x * y) % 256);
            opaque.setPixel(x, y, c);
            // The holes, such as (0, 0), (7, 0) and (3, 1), shift from row to row, so a mask with
            // its rows or bits in the wrong order shows up.
            pattern.setPixel(x, y, (3 * x + 5 * y) % 7 == 0 ? kKey : c);
            // Here black itself is the transparent colour, so the result may not depend on kKey.
            blackAndWhite.setPixel(x, y, (x + 2 * y) % 3 == 0 ? kBlack : kWhite);
        }
    // A different colour in each corner reveals a flipped or mirrored picture and swapped
    // channels. The last point lies one pixel in, leaving (31, 31) transparent.
    corners.setPixel(0, 0, Rgb(255, 0, 0));
    corners.setPixel(31, 0, Rgb(0, 255, 0));
    corners.setPixel(0, 31, Rgb(0, 0, 255));
    corners.setPixel(30, 31, kBlack);
    return {
        {"scattered transparency", pattern, kKey},
        {"all transparent", Image32(kKey), kKey},
        {"no transparency", opaque, kKey},
        {"opaque corners in a transparent field", corners, kKey},
        {"black is transparent", blackAndWhite, kBlack},
    };
}

TEST_F(Interop, PillowIcotoolAndImageMagickReadOurIconAsWritten) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        const fs::path ico = m_dir / "ours.ico";
        WriteFile(ico, EncodeIco(s.image, s.transparent));
        Rgba picture;

        ASSERT_TRUE(readWithPillow(ico, picture, "32 32 32"));
        // The strict form: transparent pixels must have colour 0 as well. The two converters below
        // are held to alpha alone, as they may fill in any colour there.
        EXPECT_TRUE(readsAsOurs(picture, s.image, s.transparent, true)) << "Pillow";

        const fs::path extracted = m_dir / "icotool.png";
        const Outcome x =
            RunCommand("icotool -x -o " + ShellQuoted(extracted) + " " + ShellQuoted(ico));
        ASSERT_EQ(x.status, 0) << "icotool -x: " << x.output;
        ASSERT_TRUE(readWithPillow(extracted, picture));
        EXPECT_TRUE(readsAsOurs(picture, s.image, s.transparent, false)) << "icotool";

        const fs::path converted = m_dir / "magick.png";
        // The prefixes name the formats outright, and png32 asks for an alpha channel in the
        // output even where the picture is wholly opaque.
        const Outcome c = RunCommand("convert " + ShellQuoted("ico:" + ico.string()) + " " +
                                     ShellQuoted("png32:" + converted.string()));
        ASSERT_EQ(c.status, 0) << "convert: " << c.output;
        ASSERT_TRUE(readWithPillow(converted, picture));
        EXPECT_TRUE(readsAsOurs(picture, s.image, s.transparent, false)) << "ImageMagick";
    }
}

TEST_F(Interop, PillowAndImageMagickReadOurBitmapAsWritten) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        const fs::path bmp = m_dir / "ours.bmp";
        WriteFile(bmp, EncodeBmp24(s.image));
        const Colour none = kNoColour;  // a bitmap has no transparent pixel
        Rgba picture;

        ASSERT_TRUE(readWithPillow(bmp, picture));
        // With kNoColour as the transparent colour, alpha 255 and the exact colour are expected
        // everywhere, also where the sample holds its own transparent colour.
        EXPECT_TRUE(readsAsOurs(picture, s.image, none, true)) << "Pillow";

        const fs::path converted = m_dir / "magick.png";
        const Outcome c = RunCommand("convert " + ShellQuoted("bmp:" + bmp.string()) + " " +
                                     ShellQuoted("png32:" + converted.string()));
        ASSERT_EQ(c.status, 0) << "convert: " << c.output;
        ASSERT_TRUE(readWithPillow(converted, picture));
        EXPECT_TRUE(readsAsOurs(picture, s.image, none, true)) << "ImageMagick";
    }
}

// The fixtures were made by icotool, ImageMagick and Pillow (see make.sh). `entry` names the
// entry we must open, as "WIDTH HEIGHT BPP" for pixels.py.
TEST_F(Interop, FixturesDecodeAsPillowReadsThem) {
    const struct {
        const char* file;
        // May be nullptr only in a row that has a reference, since it is otherwise turned into a
        // string for readWithPillow.
        const char* entry;
        bool png;               // a PNG entry, handed to the caller
        const char* reference;  // the picture the icon holds, when Pillow cannot read it
        // Not looked at in rows with a PNG entry, which leave the loop before transparent pixels
        // are counted.
        bool someTransparent;
    } cases[] = {
        {"d1-16.ico", "16 16 1", false, nullptr, true},
        {"d1c0-16.ico", "16 16 1", false, nullptr, true},
        {"d4-48.ico", "48 48 4", false, nullptr, true},
        {"d8-32.ico", "32 32 8", false, nullptr, true},
        {"d24-32.ico", "32 32 24", false, nullptr, true},
        {"d32-16.ico", "16 16 32", false, nullptr, true},
        {"multi.ico", "32 32 24", false, nullptr, true},
        {"im-24-16.ico", "24 24 32", false, nullptr, true},
        {"pil-32.ico", "32 32 1", false, nullptr, false},
        {"png-32.ico", "32 32 32", true, nullptr, true},
        {"pngi-256.ico", "256 256 32", true, nullptr, true},
        // Pillow and icotool take alpha alone and would show it wholly transparent.
        {"alpha0-16.ico", nullptr, false, "alpha0-16.png", true},
        // The AND mask left out of a 32 bpp entry, and a file that ends inside its mask.
        {"nomask-32.ico", "32 32 32", false, nullptr, true},
        {"cutmask-24.ico", nullptr, false, "cutmask-24.png", true},
    };

    // Compared as sets, so both a fixture added without a row and a row whose file is gone fail.
    std::set<std::string> listed, present;
    for (const auto& c : cases)
        listed.insert(c.file);
    for (const auto& item : fs::directory_iterator(kFixtures))
        if (item.path().extension() == ".ico") present.insert(item.path().filename().string());
    EXPECT_EQ(present, listed) << "every fixture in " << kFixtures << " is checked here";

    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = kFixtures / c.file;
        const IcoDecoding ours = DecodeIco(ReadFile(file));
        ASSERT_EQ(ours.error, "");
        Rgba theirs;
        // A reference PNG stands in for the icon, so the expected pixels still come from Pillow
        // but not from its icon reader.
        if (c.reference)
            ASSERT_TRUE(readWithPillow(kFixtures / c.reference, theirs));
        else
            ASSERT_TRUE(readWithPillow(file, theirs, c.entry));

        if (c.png) {
            ASSERT_FALSE(ours.picture);
            ASSERT_FALSE(ours.png.empty());
            const fs::path entry = m_dir / "entry.png";
            // The bytes handed over must form a complete PNG file on their own, with the same
            // pixels Pillow finds when it opens that entry inside the icon.
            WriteFile(entry, ours.png);
            Rgba handed;
            ASSERT_TRUE(readWithPillow(entry, handed));
            EXPECT_EQ(handed.width, theirs.width);
            EXPECT_EQ(handed.height, theirs.height);
            EXPECT_TRUE(handed.pixels == theirs.pixels) << "the PNG handed over differs";
            continue;
        }
        // Must stop the test on failure, because the picture is dereferenced right after.
        ASSERT_TRUE(ours.picture);
        EXPECT_TRUE(sameAsPillow(*ours.picture, theirs));
        // Counted apart from the comparison, which would also pass if both sides lost the
        // transparency in the same way.
        int transparent = 0;
        for (Colour p : ours.picture->pixels)
            transparent += p == kNoColour;
        EXPECT_EQ(transparent > 0, c.someTransparent) << transparent << " transparent pixels";
        // At least one pixel must have a colour, so a picture read as wholly transparent fails.
        EXPECT_LT(transparent, static_cast<int>(ours.picture->pixels.size()));
    }
}

}  // namespace
}  // namespace tessaro
