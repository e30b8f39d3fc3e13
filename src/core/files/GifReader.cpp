#include "files/GifReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "document/Image32.h"
#include "files/Adapt.h"
#include "files/LittleEndian.h"

namespace tessaro {
namespace {

using Bytes = std::span<const std::uint8_t>;
using Outcome = GifDecoding::Outcome;

constexpr std::size_t kScreenDescriptorBytes = 13;
constexpr std::size_t kImageDescriptorBytes = 9;
constexpr std::size_t kGraphicControlPeek = 5;  // block size, flags, delay, transparent index
constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeBits = 12;

// Bytes of a colour table whose packed size field is `sizeBits`.
std::size_t TableBytes(unsigned sizeBits) {
    return std::size_t{3} << ((sizeBits & 7) + 1);
}

// The bytes of the data sub-blocks from the stream's position on, one at a time, up to the
// empty block.
class SubBlocks {
  public:
    explicit SubBlocks(ByteStream& file) : m_file(file) {}

    // The next data byte, or -1 at the empty block or where the file ends.
    int next() {
        while (m_left == 0) {
            if (m_ended) return -1;
            const int size = m_file.next();
            if (size < 0) return -1;
            if (size == 0) {
                m_ended = true;
                return -1;
            }
            m_left = static_cast<unsigned>(size);
        }
        const int byte = m_file.next();
        if (byte < 0) {
            m_left = 0;
            m_ended = true;  // nothing follows the end of the file
            m_cut = true;
            return -1;
        }
        --m_left;
        return byte;
    }

    // Skips what is left up to the empty block; false when the file ends before it.
    bool skipToEnd() {
        for (;;) {
            if (m_cut) return false;
            if (m_left > 0 && !m_file.skip(m_left)) return false;
            m_left = 0;
            if (m_ended) return true;
            const int size = m_file.next();
            if (size < 0) return false;
            if (size == 0) return m_ended = true;
            m_left = static_cast<unsigned>(size);
        }
    }

  private:
    ByteStream& m_file;
    unsigned m_left = 0;  // data bytes left in the current sub-block
    bool m_ended = false;
    bool m_cut = false;
};

// Where the image's rows go: the whole screen, its top-left corner or only its icon samples.
// Each row of the image arrives once, in file order (top to bottom, or the four interlace
// passes). Rows no output needs are passed over without their indexes; the sink is done once
// the image is full or the last needed row is in.
class RowSink {
  public:
    RowSink(int screenWidth, int screenHeight, int left, int top, int width, int height,
            bool interlaced, PictureUse use, const std::array<Colour, 256>& colours,
            LoadedPicture& out)
        : m_screenWidth(screenWidth),
          m_left(left),
          m_width(width),
          m_height(height),
          m_interlaced(interlaced),
          m_samples(use == PictureUse::IconSamples),
          m_corner(use == PictureUse::IconCorner),
          m_colours(colours),
          m_out(out),
          m_wanted(static_cast<std::size_t>(height)) {
        if (width == 0 || height == 0) {
            m_done = true;
            return;
        }
        // The screen's rows and columns the output takes.
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(screenHeight), m_samples ? 0 : 1);
        bool columns = left < (m_corner ? out.width : screenWidth);
        if (m_corner) std::fill(rows.begin() + std::min(screenHeight, out.height), rows.end(), 0);
        if (m_samples) {
            columns = false;
            for (int i = 0; i < kIconSize; ++i) {
                m_sampleColumns[i] = SampleIndex(i, screenWidth);
                m_sampleRows[i] = SampleIndex(i, screenHeight);
                rows[static_cast<std::size_t>(m_sampleRows[i])] = 1;
                columns =
                    columns || (m_sampleColumns[i] >= left && m_sampleColumns[i] < left + width);
            }
        }
        for (int y = 0; y < height && columns && top + y < screenHeight; ++y)
            if (rows[static_cast<std::size_t>(top + y)]) {
                m_wanted[static_cast<std::size_t>(y)] = 1;
                ++m_rowsLeft;
            }
        m_row.resize(static_cast<std::size_t>(width));
        m_top = top;
        m_rowWanted = m_wanted[0] != 0;
        m_done = m_rowsLeft == 0;
    }

    bool done() const { return m_done; }

    // Passes over the next `count` indexes when no output needs them; false, having done
    // nothing, when one does.
    bool skips(int count) {
        if (m_rowWanted) return false;
        if (m_x + count < m_width) {  // the common case: inside a row no output needs
            m_x += count;
            return true;
        }
        // The rows the indexes run into.
        int y = m_y, pass = m_pass;
        for (int past = count - (m_width - m_x); past > 0; past -= m_width) {
            if (!step(y, pass)) break;
            if (m_wanted[static_cast<std::size_t>(y)]) return false;
        }
        put(nullptr, count);
        return true;
    }

    // Appends `count` indexes from `run` (null where `skips` would pass over them); false once
    // the sink is done.
    bool put(const std::uint8_t* run, int count) {
        while (count > 0 && !m_done) {
            const int taken = std::min(count, m_width - m_x);
            if (m_rowWanted && run)
                std::memcpy(m_row.data() + m_x, run, static_cast<std::size_t>(taken));
            m_x += taken;
            if (run) run += taken;
            count -= taken;
            if (m_x == m_width) {
                if (m_rowWanted) {
                    flush(m_width);
                    if (--m_rowsLeft == 0) {
                        m_done = true;
                        break;
                    }
                }
                m_x = 0;
                m_done = !step(m_y, m_pass);
                if (!m_done) m_rowWanted = m_wanted[static_cast<std::size_t>(m_y)] != 0;
            }
        }
        return !m_done;
    }

    // The pixels of a row cut short by the end of the data.
    void finish() {
        if (!m_done && m_rowWanted && m_x > 0) flush(m_x);
    }

  private:
    // First row and row step of each interlace pass.
    static constexpr int kPassStart[4] = {0, 4, 2, 1};
    static constexpr int kPassStep[4] = {8, 8, 4, 2};

    // Moves (`y`, `pass`) to the image's next row in file order; false after the last.
    bool step(int& y, int& pass) const {
        if (!m_interlaced) return ++y < m_height;
        y += kPassStep[pass];
        while (y >= m_height) {
            if (++pass == 4) return false;
            y = kPassStart[pass];
        }
        return true;
    }

    // The first `count` indexes of `m_row` as image row `m_y`, a row some output needs, cut at
    // the screen's edges.
    void flush(int count) {
        const int y = m_top + m_y;
        if (m_corner) {  // the top-left corner the output holds
            Colour* target = m_out.pixels.data() + static_cast<std::size_t>(y) * m_out.width;
            const int end = std::min(count, m_out.width - m_left);
            for (int i = 0; i < end; ++i)
                target[m_left + i] = m_colours[m_row[static_cast<std::size_t>(i)]];
            return;
        }
        if (!m_samples) {
            Colour* target = m_out.pixels.data() + static_cast<std::size_t>(y) * m_screenWidth;
            const int end = std::min(count, m_screenWidth - m_left);
            for (int i = 0; i < end; ++i)
                target[m_left + i] = m_colours[m_row[static_cast<std::size_t>(i)]];
            return;
        }
        for (int r = 0; r < kIconSize; ++r) {
            if (m_sampleRows[r] != y) continue;
            for (int c = 0; c < kIconSize; ++c) {
                const int i = m_sampleColumns[c] - m_left;
                if (i >= 0 && i < count)
                    m_out.pixels[static_cast<std::size_t>(r * kIconSize + c)] =
                        m_colours[m_row[static_cast<std::size_t>(i)]];
            }
        }
    }

    int m_screenWidth, m_left, m_width, m_height;
    int m_top = 0;
    bool m_interlaced, m_samples, m_corner;
    const std::array<Colour, 256>& m_colours;
    LoadedPicture& m_out;
    std::vector<std::uint8_t> m_wanted;  // per image row: 1 when an output takes its pixels
    int m_rowsLeft = 0;                  // wanted rows not yet in
    std::vector<std::uint8_t> m_row;     // the indexes of the row being decoded, when wanted
    std::array<int, kIconSize> m_sampleColumns{};
    std::array<int, kIconSize> m_sampleRows{};
    int m_x = 0;
    int m_y = 0;
    int m_pass = 0;
    bool m_rowWanted = false;
    bool m_done = false;
};

// Decodes LZW codes of `minCodeSize` bits' literals from `data` into `sink` until the end code,
// the end of the data, a code the table cannot hold yet, or a done sink. Minimum code sizes
// run up to 11, whose codes are 12 bits from the first (writers use it, and GTK and Pillow read
// it); a literal past 255 is taken as its low 8 bits, as both take it. The table keeps each
// code's length and first index, so a code the sink passes over costs no more than its entry.
void DecodeLzw(int minCodeSize, SubBlocks& data, RowSink& sink) {
    if (minCodeSize < 1 || minCodeSize >= kMaxCodeBits) return;  // the clear code must fit
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    std::array<std::uint16_t, kMaxCodes> prefix{};
    std::array<std::uint8_t, kMaxCodes> suffix{};
    std::array<std::uint8_t, kMaxCodes> first{};
    std::array<std::uint16_t, kMaxCodes> length{};
    std::array<std::uint8_t, kMaxCodes> string{};  // one code's pixels
    for (int i = 0; i < clear; ++i) {
        suffix[static_cast<std::size_t>(i)] = first[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(i & 0xFF);
        length[static_cast<std::size_t>(i)] = 1;
    }
    int codeSize = minCodeSize + 1;
    int next = clear + 2;
    int previous = -1;
    std::uint32_t bits = 0;
    int bitCount = 0;
    while (!sink.done()) {
        while (bitCount < codeSize) {
            const int byte = data.next();
            if (byte < 0) return;
            bits |= static_cast<std::uint32_t>(byte) << bitCount;
            bitCount += 8;
        }
        const int code = static_cast<int>(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;
        if (code == clear) {
            codeSize = minCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end) return;
        if (code > next || (previous < 0 && code >= clear)) return;  // corrupt
        // The pixels of `code`; for the code not yet in the table, those of `previous` and
        // their own first pixel.
        const bool unseen = code == next;
        const auto known = static_cast<std::size_t>(unseen ? previous : code);
        const std::uint8_t head = first[known];
        const int count = length[known] + (unseen ? 1 : 0);
        // A full table takes no more codes until a clear code comes.
        if (previous >= 0 && next < kMaxCodes) {
            const auto entry = static_cast<std::size_t>(next);
            const auto before = static_cast<std::size_t>(previous);
            prefix[entry] = static_cast<std::uint16_t>(previous);
            suffix[entry] = head;
            first[entry] = first[before];
            length[entry] = static_cast<std::uint16_t>(length[before] + 1);
            if (++next == (1 << codeSize) && codeSize < kMaxCodeBits) ++codeSize;
        }
        previous = code;
        if (sink.skips(count)) continue;
        std::size_t c = known;
        for (int at = length[known]; at-- > 0; c = prefix[c])
            string[static_cast<std::size_t>(at)] = suffix[c];
        if (unseen) string[static_cast<std::size_t>(count - 1)] = head;
        if (!sink.put(string.data(), count)) return;
    }
}

bool Exceeds(long long width, long long height, long long maxPixels) {
    return width > 0 && height > 0 && width > maxPixels / height;
}

GifDecoding Failed(Outcome outcome) {
    GifDecoding result;
    result.outcome = outcome;
    return result;
}

// The screen with no pixel set, as `use` asks for it; a screen of no size is damaged. The
// caller has checked its size against the bound.
GifDecoding EmptyScreen(int width, int height, PictureUse use) {
    if (width == 0 || height == 0) return Failed(Outcome::Damaged);
    GifDecoding result;
    result.picture = TransparentFor(width, height, use);
    result.outcome = Outcome::Decoded;
    return result;
}

// Reads a colour table of `bytes` bytes into `table`; false when the file ends first.
bool ReadTable(ByteStream& file, std::size_t bytes, std::array<std::uint8_t, 768>& table) {
    const std::uint8_t* at = file.peek(bytes);
    if (!at) return false;
    std::memcpy(table.data(), at, bytes);
    return file.skip(bytes);
}

GifDecoding Decode(ByteStream& file, PictureUse use, long long maxWholePixels) {
    const long long maxPixels = use == PictureUse::Whole ? maxWholePixels : 0;
    const auto tooLarge = [&](long long width, long long height) {
        return maxPixels > 0 && Exceeds(width, height, maxPixels);
    };
    const std::uint8_t* head = file.peek(kScreenDescriptorBytes);
    if (!head || !LooksLikeGif(Bytes(head, kScreenDescriptorBytes)))
        return Failed(Outcome::Damaged);
    const Bytes screen(head, kScreenDescriptorBytes);
    int screenWidth = Get16(screen, 6);
    int screenHeight = Get16(screen, 8);
    if (tooLarge(screenWidth, screenHeight)) return Failed(Outcome::TooLarge);
    const std::uint8_t screenFlags = screen[10];
    file.skip(kScreenDescriptorBytes);
    std::array<std::uint8_t, 768> globalTable{};
    std::size_t globalBytes = 0;
    if (screenFlags & 0x80) {
        globalBytes = TableBytes(screenFlags);
        if (!ReadTable(file, globalBytes, globalTable)) return Failed(Outcome::Damaged);
    }

    // Extensions up to the first image descriptor; the last graphic control extension before
    // it gives the transparent index. A trailer before any image leaves the screen empty.
    int transparent = -1;
    for (;;) {
        const int introducer = file.next();
        if (introducer < 0) return Failed(Outcome::Damaged);
        if (introducer == 0x2C) break;
        if (introducer == 0x3B) return EmptyScreen(screenWidth, screenHeight, use);
        if (introducer != 0x21) return Failed(Outcome::Damaged);
        const int label = file.next();
        if (label < 0) return Failed(Outcome::Damaged);
        if (const std::uint8_t* control = label == 0xF9 ? file.peek(kGraphicControlPeek) : nullptr;
            control && control[0] >= 4)
            transparent = (control[1] & 1) ? control[4] : -1;
        SubBlocks blocks(file);
        if (!blocks.skipToEnd()) return Failed(Outcome::Damaged);
    }

    // Image descriptor: left, top, width, height, flags.
    const std::uint8_t* at = file.peek(kImageDescriptorBytes);
    if (!at) return Failed(Outcome::Damaged);
    const Bytes descriptor(at, kImageDescriptorBytes);
    const int left = Get16(descriptor, 0);
    const int top = Get16(descriptor, 2);
    const int width = Get16(descriptor, 4);
    const int height = Get16(descriptor, 6);
    const std::uint8_t flags = descriptor[8];
    file.skip(kImageDescriptorBytes);
    if (tooLarge(width, height)) return Failed(Outcome::TooLarge);
    if (screenWidth == 0) screenWidth = left + width;
    if (screenHeight == 0) screenHeight = top + height;
    if (screenWidth == 0 || screenHeight == 0) return Failed(Outcome::Damaged);
    if (tooLarge(screenWidth, screenHeight)) return Failed(Outcome::TooLarge);
    std::array<std::uint8_t, 768> localTable{};
    const std::uint8_t* table = globalTable.data();
    std::size_t tableBytes = globalBytes;
    if (flags & 0x80) {
        tableBytes = TableBytes(flags);
        if (!ReadTable(file, tableBytes, localTable)) return Failed(Outcome::Damaged);
        table = localTable.data();
    }
    // An image without data, cut off or ended by the trailer, shows nothing.
    const std::uint8_t* codeSize = file.peek(1);
    if (!codeSize || *codeSize == 0x3B) return EmptyScreen(screenWidth, screenHeight, use);
    const int minCodeSize = file.next();

    std::array<Colour, 256> colours{};  // black past the table
    for (std::size_t i = 0; i < tableBytes / 3; ++i)
        colours[i] = Rgb(table[3 * i], table[3 * i + 1], table[3 * i + 2]);
    if (transparent >= 0) colours[static_cast<std::size_t>(transparent)] = kNoColour;

    GifDecoding result;
    LoadedPicture& picture = result.picture;
    picture = TransparentFor(screenWidth, screenHeight, use);
    RowSink sink(screenWidth, screenHeight, left, top, width, height, (flags & 0x40) != 0, use,
                 colours, picture);
    SubBlocks data(file);
    DecodeLzw(minCodeSize, data, sink);
    sink.finish();
    // A file that ends inside the image's data, as a download cut short does, keeps what it
    // gave; the rest stays transparent.
    result.outcome = Outcome::Decoded;
    return result;
}

}  // namespace

bool LooksLikeGif(Bytes file) {
    return file.size() >= 6 && (std::memcmp(file.data(), "GIF87a", 6) == 0 ||
                                std::memcmp(file.data(), "GIF89a", 6) == 0);
}

GifDecoding DecodeGif(ByteSource& file, PictureUse use, long long maxWholePixels) {
    ByteStream stream(file);
    GifDecoding result = Decode(stream, use, maxWholePixels);
    return stream.failed() ? Failed(Outcome::Unreadable) : result;
}

}  // namespace tessaro
