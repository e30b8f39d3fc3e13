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

constexpr std::size_t kScreenDescriptorEnd = 13;
constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeBits = 12;

// Bytes of a colour table whose packed size field is `sizeBits`.
std::size_t TableBytes(unsigned sizeBits) {
    return std::size_t{3} << ((sizeBits & 7) + 1);
}

// The bytes of the data sub-blocks from `pos` on, one at a time, up to the empty block.
class SubBlocks {
  public:
    SubBlocks(Bytes file, std::size_t pos) : m_file(file), m_pos(pos), m_left(0) {}

    // The next data byte, or -1 at the empty block or where the file ends.
    int next() {
        while (m_left == 0) {
            if (m_ended || m_pos >= m_file.size()) return end();
            m_left = m_file[m_pos++];
            if (m_left == 0) {
                m_ended = true;
                return -1;
            }
        }
        if (m_pos >= m_file.size()) return end();
        --m_left;
        return m_file[m_pos++];
    }

    // Skips what is left up to the empty block; false when the file ends before it.
    bool skipToEnd() {
        while (next() >= 0) {
            m_pos += m_left;
            m_left = 0;
        }
        return m_ended;
    }

    std::size_t position() const { return m_pos; }

  private:
    int end() {
        m_left = 0;
        return -1;
    }

    Bytes m_file;
    std::size_t m_pos;
    std::size_t m_left;
    bool m_ended = false;
};

// Where the image's rows go: the whole screen, or only its icon samples. Each row of the image
// arrives once, in file order (top to bottom, or the four interlace passes).
class RowSink {
  public:
    RowSink(int screenWidth, int screenHeight, int left, int top, int width, int height,
            bool interlaced, PictureUse use, const std::array<Colour, 256>& colours,
            LoadedPicture& out)
        : m_screenWidth(screenWidth),
          m_screenHeight(screenHeight),
          m_left(left),
          m_top(top),
          m_width(width),
          m_height(height),
          m_interlaced(interlaced),
          m_samples(use == PictureUse::IconSamples),
          m_corner(use == PictureUse::IconCorner),
          m_colours(colours),
          m_out(out),
          m_row(static_cast<std::size_t>(width)) {
        if (m_samples)
            for (int i = 0; i < kIconSize; ++i) {
                m_sampleColumns[i] = SampleIndex(i, screenWidth);
                m_sampleRows[i] = SampleIndex(i, screenHeight);
            }
        m_done = width == 0 || height == 0;
    }

    bool done() const { return m_done; }

    // Appends `count` indexes from `run`; false once the image is full.
    bool put(const std::uint8_t* run, int count) {
        while (count > 0 && !m_done) {
            const int taken = std::min(count, m_width - m_x);
            std::memcpy(m_row.data() + m_x, run, static_cast<std::size_t>(taken));
            m_x += taken;
            run += taken;
            count -= taken;
            if (m_x == m_width) {
                flush(m_width);
                m_x = 0;
                advance();
            }
        }
        return !m_done;
    }

    // The pixels of a row cut short by the end of the data.
    void finish() {
        if (!m_done && m_x > 0) flush(m_x);
    }

  private:
    // First row and row step of each interlace pass.
    static constexpr int kPassStart[4] = {0, 4, 2, 1};
    static constexpr int kPassStep[4] = {8, 8, 4, 2};

    void advance() {
        if (!m_interlaced) {
            m_done = ++m_y >= m_height;
            return;
        }
        m_y += kPassStep[m_pass];
        while (m_y >= m_height) {
            if (++m_pass == 4) {
                m_done = true;
                return;
            }
            m_y = kPassStart[m_pass];
        }
    }

    // The first `count` indexes of `m_row` as image row `m_y`, cut at the screen's edges.
    void flush(int count) {
        const int y = m_top + m_y;
        if (y >= m_screenHeight) return;
        if (m_corner) {  // the top-left corner the output holds
            if (y >= m_out.height) return;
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

    int m_screenWidth, m_screenHeight, m_left, m_top, m_width, m_height;
    bool m_interlaced, m_samples, m_corner;
    const std::array<Colour, 256>& m_colours;
    LoadedPicture& m_out;
    std::vector<std::uint8_t> m_row;  // the indexes of the row being decoded
    std::array<int, kIconSize> m_sampleColumns{};
    std::array<int, kIconSize> m_sampleRows{};
    int m_x = 0;
    int m_y = 0;
    int m_pass = 0;
    bool m_done = false;
};

// Decodes LZW codes of `minCodeSize` bits' literals from `data` into `sink` until the end code,
// the end of the data, a code the table cannot hold yet, or a full image. Minimum code sizes
// run up to 11, whose codes are 12 bits from the first (writers use it, and GTK and Pillow read
// it); a literal past 255 is taken as its low 8 bits, as both take it.
void DecodeLzw(int minCodeSize, SubBlocks& data, RowSink& sink) {
    if (minCodeSize < 1 || minCodeSize >= kMaxCodeBits) return;  // the clear code must fit
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    std::array<std::uint16_t, kMaxCodes> prefix{};
    std::array<std::uint8_t, kMaxCodes> suffix{};
    std::array<std::uint16_t, kMaxCodes> length{};
    std::array<std::uint8_t, kMaxCodes> string{};  // one code's pixels
    for (int i = 0; i < clear; ++i) {
        suffix[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i & 0xFF);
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
        const int known = code == next ? previous : code;
        int count = length[static_cast<std::size_t>(known)];
        for (int c = known, at = count; at-- > 0; c = prefix[static_cast<std::size_t>(c)])
            string[static_cast<std::size_t>(at)] = suffix[static_cast<std::size_t>(c)];
        if (code == next) string[static_cast<std::size_t>(count++)] = string[0];
        // A full table takes no more codes until a clear code comes.
        if (previous >= 0 && next < kMaxCodes) {
            prefix[static_cast<std::size_t>(next)] = static_cast<std::uint16_t>(previous);
            suffix[static_cast<std::size_t>(next)] = string[0];
            length[static_cast<std::size_t>(next)] =
                static_cast<std::uint16_t>(length[static_cast<std::size_t>(previous)] + 1);
            if (++next == (1 << codeSize) && codeSize < kMaxCodeBits) ++codeSize;
        }
        previous = code;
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

}  // namespace

bool LooksLikeGif(Bytes file) {
    return file.size() >= 6 && (std::memcmp(file.data(), "GIF87a", 6) == 0 ||
                                std::memcmp(file.data(), "GIF89a", 6) == 0);
}

GifDecoding DecodeGif(Bytes file, PictureUse use, long long maxPixels) {
    if (!LooksLikeGif(file) || file.size() < kScreenDescriptorEnd) return Failed(Outcome::Damaged);
    int screenWidth = Get16(file, 6);
    int screenHeight = Get16(file, 8);
    if (Exceeds(screenWidth, screenHeight, maxPixels)) return Failed(Outcome::TooLarge);
    const std::uint8_t screenFlags = file[10];
    std::size_t pos = kScreenDescriptorEnd;
    Bytes globalTable;
    if (screenFlags & 0x80) {
        const std::size_t size = TableBytes(screenFlags);
        if (size > file.size() - pos) return Failed(Outcome::Damaged);
        globalTable = file.subspan(pos, size);
        pos += size;
    }

    // Extensions up to the first image descriptor; the last graphic control extension before
    // it gives the transparent index. A trailer before any image leaves the screen empty.
    int transparent = -1;
    for (;;) {
        if (pos >= file.size()) return Failed(Outcome::Damaged);
        const std::uint8_t introducer = file[pos++];
        if (introducer == 0x2C) break;
        if (introducer == 0x3B) return EmptyScreen(screenWidth, screenHeight, use);
        if (introducer != 0x21 || pos >= file.size()) return Failed(Outcome::Damaged);
        const std::uint8_t label = file[pos++];
        if (label == 0xF9 && pos + 5 <= file.size() && file[pos] >= 4)
            transparent = (file[pos + 1] & 1) ? file[pos + 4] : -1;
        SubBlocks blocks(file, pos);
        if (!blocks.skipToEnd()) return Failed(Outcome::Damaged);
        pos = blocks.position();
    }

    // Image descriptor: left, top, width, height, flags.
    if (file.size() - pos < 9) return Failed(Outcome::Damaged);
    const int left = Get16(file, pos);
    const int top = Get16(file, pos + 2);
    const int width = Get16(file, pos + 4);
    const int height = Get16(file, pos + 6);
    const std::uint8_t flags = file[pos + 8];
    pos += 9;
    if (Exceeds(width, height, maxPixels)) return Failed(Outcome::TooLarge);
    if (screenWidth == 0) screenWidth = left + width;
    if (screenHeight == 0) screenHeight = top + height;
    if (screenWidth == 0 || screenHeight == 0) return Failed(Outcome::Damaged);
    if (Exceeds(screenWidth, screenHeight, maxPixels)) return Failed(Outcome::TooLarge);
    Bytes table = globalTable;
    if (flags & 0x80) {
        const std::size_t size = TableBytes(flags);
        if (size > file.size() - pos) return Failed(Outcome::Damaged);
        table = file.subspan(pos, size);
        pos += size;
    }
    // An image without data, cut off or ended by the trailer, shows nothing.
    if (pos >= file.size() || file[pos] == 0x3B) return EmptyScreen(screenWidth, screenHeight, use);
    const int minCodeSize = file[pos++];

    std::array<Colour, 256> colours{};  // black past the table
    for (std::size_t i = 0; i < table.size() / 3; ++i)
        colours[i] = Rgb(table[3 * i], table[3 * i + 1], table[3 * i + 2]);
    if (transparent >= 0) colours[static_cast<std::size_t>(transparent)] = kNoColour;

    GifDecoding result;
    LoadedPicture& picture = result.picture;
    picture = TransparentFor(screenWidth, screenHeight, use);
    RowSink sink(screenWidth, screenHeight, left, top, width, height, (flags & 0x40) != 0, use,
                 colours, picture);
    SubBlocks data(file, pos);
    DecodeLzw(minCodeSize, data, sink);
    sink.finish();
    // A file that ends inside the image's data, as a download cut short does, keeps what it
    // gave; the rest stays transparent.
    result.outcome = Outcome::Decoded;
    return result;
}

}  // namespace tessaro
