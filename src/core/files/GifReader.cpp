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
        if (m_at == m_end && !more()) return -1;
        return *m_at++;
    }

    // Adds data bytes to `bits` above its `count` (< 64) bits, up to 56 bits or more; the new
    // count, below 56 only where the data ends.
    int fill(std::uint64_t& bits, int count) {
        if (m_end - m_at >= 8) {  // a word at once: the bytes past the count are the next ones
            std::uint64_t word;
            std::memcpy(&word, m_at, sizeof word);
            bits |= word << count;
            const int taken = (63 - count) >> 3;
            m_at += taken;
            return count + 8 * taken;
        }
        return fillSlowly(bits, count);
    }

    // Skips what is left up to the empty block; false when the file ends before it.
    bool skipToEnd() {
        m_at = m_end;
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
    [[gnu::noinline]] int fillSlowly(std::uint64_t& bits, int count) {
        for (int byte; count <= 56 && (byte = next()) >= 0; count += 8)
            bits |= static_cast<std::uint64_t>(byte) << count;
        return count;
    }

    // Makes [m_at, m_end) the next bytes of data; false at the empty block or the file's end.
    bool more() {
        while (m_left == 0) {
            if (m_ended) return false;
            const int size = m_file.next();
            if (size < 0) return false;
            if (size == 0) {
                m_ended = true;
                return false;
            }
            m_left = static_cast<unsigned>(size);
        }
        const std::span<const std::uint8_t> bytes = m_file.take(m_left);
        if (bytes.empty()) {
            m_left = 0;
            m_ended = true;  // nothing follows the end of the file
            m_cut = true;
            return false;
        }
        m_left -= static_cast<unsigned>(bytes.size());
        m_at = bytes.data();
        m_end = bytes.data() + bytes.size();
        return true;
    }

    ByteStream& m_file;
    const std::uint8_t* m_at = nullptr;  // the data bytes taken from the stream, not yet given
    const std::uint8_t* m_end = nullptr;
    unsigned m_left = 0;  // data bytes of the current sub-block not yet taken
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

    // How many of the next indexes `pass` may take: those short of the row's end in a row no
    // output needs, else none.
    int skippable() const { return m_rowWanted || m_done ? 0 : m_width - m_x - 1; }

    // Passes over `count` indexes, at most `skippable()`.
    void pass(int count) { m_x += count; }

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

// One code of the LZW table, in one word so that it is written and read back at once: its
// string is that of its prefix code and then its suffix index, `length` indexes long, starting
// with its first index.
struct Code {
    std::uint64_t word;

    static Code Of(unsigned prefix, unsigned length, unsigned suffix, unsigned first) {
        return {prefix | std::uint64_t{length} << 16 | std::uint64_t{suffix} << 32 |
                std::uint64_t{first} << 40};
    }
    std::size_t prefix() const { return word & 0xFFFF; }
    int length() const { return static_cast<int>((word >> 16) & 0xFFFF); }
    std::uint8_t suffix() const { return static_cast<std::uint8_t>(word >> 32); }
    std::uint8_t first() const { return static_cast<std::uint8_t>(word >> 40); }
};
using CodeTable = std::array<Code, kMaxCodes>;

// The indexes of `code`, `length` long (one more than the table's for the code not yet in it,
// whose last index is `first`), handed to `sink`; false once the sink is done. Out of the
// decoding loop, which passes most codes over.
bool Expand(const CodeTable& table, std::size_t code, int length, std::uint8_t first,
            RowSink& sink) {
    std::array<std::uint8_t, kMaxCodes + 1> string;
    int at = table[code].length();
    if (at < length) string[static_cast<std::size_t>(at)] = first;
    for (std::size_t c = code; at-- > 0; c = table[c].prefix())
        string[static_cast<std::size_t>(at)] = table[c].suffix();
    return sink.put(string.data(), length);
}

// Tells `sink` of the `passed` indexes passed over since it was last asked, then hands it the
// `length` indexes of `code` as `Expand` does; what `skippable` gives then, or -1 once the sink
// is done.
[[gnu::noinline]] int Deliver(const CodeTable& table, std::size_t code, int length,
                              std::uint8_t first, int passed, RowSink& sink) {
    sink.pass(passed);
    if (!sink.skips(length) && !Expand(table, code, length, first, sink)) return -1;
    return sink.done() ? -1 : sink.skippable();
}

// Decodes LZW codes of `minCodeSize` bits' literals from `data` into `sink` until the end code,
// the end of the data, a code the table cannot hold yet, or a done sink. Minimum code sizes
// run up to 11, whose codes are 12 bits from the first (writers use it, and GTK and Pillow read
// it); a literal past 255 is taken as its low 8 bits, as both take it. The table keeps each
// code's length and first index, so a code the sink passes over costs no more than its entry.
[[gnu::noinline]] void DecodeLzw(int minCodeSize, SubBlocks& data, RowSink& sink) {
    if (minCodeSize < 1 || minCodeSize >= kMaxCodeBits) return;  // the clear code must fit
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    CodeTable table{};
    for (int i = 0; i < clear; ++i) {
        const auto index = static_cast<std::uint8_t>(i & 0xFF);
        table[static_cast<std::size_t>(i)] = Code::Of(0, 1, index, index);
    }
    int codeSize = minCodeSize + 1;
    int next = clear + 2;
    int previous = -1;
    int previousLength = 0;
    std::uint8_t previousFirst = 0;
    std::uint64_t bits = 0;  // read ahead up to the data's end, which the codes never pass
    int bitCount = 0;
    // Indexes the sink can pass over without reaching a row's end, as it last told, and what is
    // left of them: the sink is told of what was passed before it is asked anything.
    int passable = sink.skippable();
    int passLeft = passable;
    if (sink.done()) return;
    for (;;) {  // the sink changes only where it is told of indexes, and is done only then
        if (bitCount < codeSize) {
            bitCount = data.fill(bits, bitCount);
            if (bitCount < codeSize) break;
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
        if (code == end) break;
        if (code > next || (previous < 0 && code >= clear)) break;  // corrupt
        // The indexes of `code`; for the code not yet in the table, those of `previous` and
        // their own first index.
        const bool unseen = code == next;
        const auto known = static_cast<std::size_t>(unseen ? previous : code);
        const Code entry = table[known];
        const std::uint8_t head = entry.first();
        const int length = entry.length() + (unseen ? 1 : 0);
        // A full table takes no more codes until a clear code comes.
        if (previous >= 0 && next < kMaxCodes) {
            table[static_cast<std::size_t>(next)] =
                Code::Of(static_cast<unsigned>(previous), static_cast<unsigned>(previousLength + 1),
                         head, previousFirst);
            if (++next == (1 << codeSize) && codeSize < kMaxCodeBits) ++codeSize;
        }
        previous = code;
        previousLength = length;
        previousFirst = head;
        if (length <= passLeft) {  // inside a row no output needs
            passLeft -= length;
            continue;
        }
        passLeft = passable = Deliver(table, known, length, head, passable - passLeft, sink);
        if (passable < 0) return;
    }
    sink.pass(passable - passLeft);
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
