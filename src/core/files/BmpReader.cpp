#include "files/BmpReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

#include "files/Adapt.h"
#include "files/BitmapPixels.h"
#include "files/LittleEndian.h"
#include "files/ReadMessages.h"

namespace tessaro {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitFields = 3;
constexpr std::uint32_t kBiAlphaBitFields = 6;
// The file header, the largest info header and four masks after it.
constexpr std::size_t kHeadBytes = kFileHeaderSize + 124 + 16;
// Rows up to this many bytes are read whole for their samples, longer ones a pixel at a time.
constexpr std::uint64_t kWholeRowBytes = 1 << 20;

PictureLoad Failure(const char* error) {
    return {std::nullopt, error, {}};
}

// One field of a bit-field pixel.
struct Channel {
    std::uint32_t mask = 0;
    unsigned shift = 0;
    unsigned width = 0;  // bits; 0 for no field

    // The field of `pixel` scaled to 0..255: its top 8 bits, or in a narrower field its bits
    // repeated downwards (5 bits abcde give abcdeabc), which maps 0 to 0 and the largest value
    // to 255, as ImageMagick and GTK read them.
    int scaled(std::uint32_t pixel) const {
        if (width == 0) return 0;
        const std::uint32_t value = (pixel & mask) >> shift;
        if (width >= 8) return static_cast<int>(value >> (width - 8));
        std::uint32_t out = 0;
        for (int at = 8 - static_cast<int>(width); at > -static_cast<int>(width);
             at -= static_cast<int>(width))
            out |= at >= 0 ? value << at : value >> -at;
        return static_cast<int>(out);
    }
};

// False for a mask whose bits are not contiguous.
bool MakeChannel(std::uint32_t mask, Channel& channel) {
    channel = Channel{};
    if (mask == 0) return true;
    channel.mask = mask;
    channel.shift = static_cast<unsigned>(std::countr_zero(mask));
    const std::uint64_t bits = mask >> channel.shift;
    if ((bits & (bits + 1)) != 0) return false;
    channel.width = static_cast<unsigned>(std::popcount(bits));
    return true;
}

// What the headers declare, checked against each other and the file's size.
struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    unsigned bits = 0;
    std::uint32_t compression = kBiRgb;
    std::uint64_t offset = 0;         // of the pixel data
    std::uint64_t stride = 0;         // bytes of an uncompressed row, padded to 32 bits
    std::array<Channel, 4> channels;  // red, green, blue, alpha, for 16, 24 and 32 bits
    std::vector<Colour> palette;      // for 1, 4 and 8 bits

    std::uint64_t fileRow(int y) const {
        return static_cast<std::uint64_t>(topDown ? y : height - 1 - y);
    }
    Colour paletteColour(unsigned index) const {
        return index < palette.size() ? palette[index] : kBlack;
    }
};

// The colour of pixel `x` of an uncompressed row; `at` is the row's byte that holds its first
// bit, byte x * bits / 8.
Colour PixelColour(const Layout& layout, const std::uint8_t* at, std::uint64_t x) {
    if (layout.bits <= 8) return layout.paletteColour(PackedIndex(at[0], x, layout.bits));
    std::uint32_t pixel = at[0] | (std::uint32_t{at[1]} << 8);
    if (layout.bits >= 24) pixel |= std::uint32_t{at[2]} << 16;
    if (layout.bits == 32) pixel |= std::uint32_t{at[3]} << 24;
    const auto& c = layout.channels;
    const int alpha = c[3].width != 0 ? c[3].scaled(pixel) : 255;
    return AlphaPixel(c[0].scaled(pixel), c[1].scaled(pixel), c[2].scaled(pixel), alpha);
}

// nullptr once `layout` holds what `file`'s headers declare, else the message that refuses it.
const char* ReadLayout(ByteSource& file, Layout& layout) {
    const std::uint64_t size = file.size();
    std::vector<std::uint8_t> head(
        static_cast<std::size_t>(std::min<std::uint64_t>(size, kHeadBytes)));
    if (!file.read(0, head)) return kFileUnreadable;
    const Bytes h = head;
    if (h.size() < kFileHeaderSize + 4 || h[0] != 'B' || h[1] != 'M') return kFileDamaged;
    const std::uint32_t headerSize = Get32(h, 14);
    static constexpr std::array<std::uint32_t, 7> kHeaderSizes = {12, 40, 52, 56, 64, 108, 124};
    if (std::find(kHeaderSizes.begin(), kHeaderSizes.end(), headerSize) == kHeaderSizes.end())
        return kFileDamaged;
    if (h.size() < kFileHeaderSize + headerSize) return kFileDamaged;

    long long width = 0;
    long long height = 0;
    std::uint64_t coloursUsed = 0;
    std::uint64_t entryBytes = 4;
    if (headerSize == 12) {
        width = Get16(h, 18);
        height = Get16(h, 20);
        layout.bits = Get16(h, 24);
        entryBytes = 3;
    } else {
        width = GetSigned32(h, 18);
        height = GetSigned32(h, 22);
        layout.bits = Get16(h, 28);
        layout.compression = Get32(h, 30);
        coloursUsed = Get32(h, 46);
    }
    if (width <= 0 || height == 0 || height == -2147483648LL) return kFileDamaged;
    layout.topDown = height < 0;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height < 0 ? -height : height);

    const unsigned bits = layout.bits;
    const bool direct = bits == 16 || bits == 24 || bits == 32;
    if (!direct && bits != 1 && bits != 4 && bits != 8) return kFileDamaged;
    const std::uint32_t compression = layout.compression;
    const bool fields = compression == kBiBitFields || compression == kBiAlphaBitFields;
    const bool valid = compression == kBiRgb || (compression == kBiRle8 && bits == 8) ||
                       (compression == kBiRle4 && bits == 4) ||
                       (fields && direct && headerSize != 64);  // OS/2's 3 is Huffman coding
    if (!valid) return kFileDamaged;

    // Bit fields lie in the larger headers, else after the 40 bytes.
    std::uint64_t tableAt = kFileHeaderSize + headerSize;
    std::array<std::uint32_t, 4> masks = {0x7C00, 0x3E0, 0x1F, 0};
    if (bits != 16) masks = {0xFF0000, 0xFF00, 0xFF, 0};
    if (fields) {
        const std::size_t count = compression == kBiAlphaBitFields || headerSize >= 56 ? 4 : 3;
        const std::size_t at = headerSize >= 52 ? kFileHeaderSize + 40 : tableAt;
        if (headerSize < 52) tableAt += 4 * count;
        if (h.size() < at + 4 * count) return kFileDamaged;
        for (std::size_t i = 0; i < count; ++i)
            masks[i] = Get32(h, at + 4 * i);
    }
    for (std::size_t i = 0; i < 4; ++i)
        if (!MakeChannel(masks[i], layout.channels[i])) return kFileDamaged;

    layout.offset = Get32(h, 10);
    if (layout.offset < tableAt || layout.offset > size) return kFileDamaged;
    if (!direct) {
        // A palette may be shorter than the depth allows; its end is where the pixels start.
        const std::uint64_t full = std::uint64_t{1} << bits;
        const std::uint64_t count = std::min(
            {coloursUsed == 0 ? full : coloursUsed, full, (layout.offset - tableAt) / entryBytes});
        std::vector<std::uint8_t> table(static_cast<std::size_t>(count * entryBytes));
        if (!file.read(tableAt, table)) return kFileUnreadable;
        for (std::size_t i = 0; i < count; ++i)
            layout.palette.push_back(BgrColour(table.data() + i * entryBytes));
    }
    layout.stride = (static_cast<std::uint64_t>(layout.width) * bits + 31) / 32 * 4;
    return nullptr;
}

// Divides rather than multiplies: the sides a header declares may overflow a product.
bool TooLarge(const Layout& layout, long long maxPictureBytes) {
    return layout.width > maxPictureBytes / 4 / layout.height;
}

// The uncompressed rows lie inside the file.
bool RowsInFile(ByteSource& file, const Layout& layout) {
    return static_cast<std::uint64_t>(layout.height) <=
           (file.size() - layout.offset) / layout.stride;
}

PictureLoad ReadWholeRows(ByteSource& file, const Layout& layout) {
    LoadedPicture picture;
    picture.width = layout.width;
    picture.height = layout.height;
    picture.pixels.resize(static_cast<std::size_t>(layout.width) *
                          static_cast<std::size_t>(layout.height));
    std::vector<std::uint8_t> row(static_cast<std::size_t>(layout.stride));
    for (int y = 0; y < layout.height; ++y) {
        if (!file.read(layout.offset + layout.fileRow(y) * layout.stride, row))
            return Failure(kFileUnreadable);
        Colour* out = picture.pixels.data() + static_cast<std::size_t>(y) * layout.width;
        for (int x = 0; x < layout.width; ++x) {
            const std::uint64_t column = static_cast<std::uint64_t>(x);
            out[x] = PixelColour(layout, row.data() + column * layout.bits / 8, column);
        }
    }
    return {std::move(picture), "", {}};
}

// The 32 x 32 samples, or the top-left corner of at most 32 x 32 (`corner`), reading only the
// rows, or in rows too long for that only the pixels, they need.
PictureLoad ReadSamples(ByteSource& file, const Layout& layout, bool corner) {
    LoadedPicture picture = TransparentFor(
        layout.width, layout.height, corner ? PictureUse::IconCorner : PictureUse::IconSamples);
    const auto column = [&](int i) { return corner ? i : SampleIndex(i, layout.width); };
    const auto line = [&](int i) { return corner ? i : SampleIndex(i, layout.height); };
    const bool wholeRows = layout.stride <= kWholeRowBytes;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(wholeRows ? layout.stride : 4));
    for (int sy = 0; sy < picture.height; ++sy) {
        const std::uint64_t rowAt = layout.offset + layout.fileRow(line(sy)) * layout.stride;
        if (wholeRows && !file.read(rowAt, row)) return Failure(kFileUnreadable);
        for (int sx = 0; sx < picture.width; ++sx) {
            const auto x = static_cast<std::uint64_t>(column(sx));
            const std::uint64_t byte = x * layout.bits / 8;
            const std::uint8_t* at = row.data() + byte;
            if (!wholeRows) {
                const std::span<std::uint8_t> pixel(row.data(), std::max(1u, layout.bits / 8));
                if (!file.read(rowAt + byte, pixel)) return Failure(kFileUnreadable);
                at = row.data();
            }
            picture.pixels[static_cast<std::size_t>(sy * picture.width + sx)] =
                PixelColour(layout, at, x);
        }
    }
    return {std::move(picture), "", {}};
}

// The run-length data from the pixels' offset to the end of the file, a buffer at a time.
class RunStream {
  public:
    RunStream(ByteSource& file, std::uint64_t from) : m_file(file), m_at(from) {}

    // The next byte; false at the end of the file or when it cannot be read (`failed`).
    bool next(std::uint8_t& byte) {
        if (m_next == m_length) {
            const std::uint64_t left = m_file.size() - m_at;
            if (left == 0) return false;
            m_length = static_cast<std::size_t>(std::min<std::uint64_t>(left, m_buffer.size()));
            if (!m_file.read(m_at, std::span(m_buffer.data(), m_length))) {
                m_failed = true;
                m_length = 0;
                return false;
            }
            m_at += m_length;
            m_next = 0;
        }
        byte = m_buffer[m_next++];
        return true;
    }
    bool failed() const { return m_failed; }

  private:
    ByteSource& m_file;
    std::uint64_t m_at;
    std::array<std::uint8_t, 64 * 1024> m_buffer{};
    std::size_t m_next = 0;
    std::size_t m_length = 0;
    bool m_failed = false;
};

// Where decoded runs go: the whole picture, or only its 32 x 32 samples or its top-left
// corner, so that memory follows those whatever size the header declares.
class RunTarget {
  public:
    RunTarget(const Layout& layout, PictureUse use, LoadedPicture& out)
        : m_layout(layout), m_samples(use != PictureUse::Whole), m_out(out) {
        const bool corner = use == PictureUse::IconCorner;
        m_out = TransparentFor(layout.width, layout.height, use);
        if (!m_samples) return;
        // The picture's columns and rows the output's take, ascending: the samples, or the
        // corner's own.
        for (int i = 0; i < m_out.width; ++i)
            m_columns.push_back(corner ? i : SampleIndex(i, layout.width));
        for (int i = 0; i < m_out.height; ++i)
            m_rows.push_back(corner ? i : SampleIndex(i, layout.height));
    }

    // Palette index `index` at column x of file row `row`; either may lie past the picture.
    void put(long long x, long long row, unsigned index) {
        if (x >= m_layout.width || row >= m_layout.height) return;
        const int y = m_layout.fileRow(static_cast<int>(row));
        const Colour colour = m_layout.paletteColour(index);
        if (!m_samples) {
            m_out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_layout.width) +
                         static_cast<std::size_t>(x)] = colour;
            return;
        }
        // Both lists ascend: the samples on this row and column are found by halving.
        const auto rows = std::equal_range(m_rows.begin(), m_rows.end(), y);
        const auto columns = std::equal_range(m_columns.begin(), m_columns.end(), x);
        for (auto r = rows.first; r != rows.second; ++r)
            for (auto c = columns.first; c != columns.second; ++c)
                m_out.pixels[static_cast<std::size_t>((r - m_rows.begin()) * m_out.width +
                                                      (c - m_columns.begin()))] = colour;
    }
    // Whether file row `row` holds a sample (or, whole, any pixel): runs elsewhere are skipped.
    bool wanted(long long row) const {
        if (row >= m_layout.height) return false;
        if (!m_samples) return true;
        const int y = m_layout.fileRow(static_cast<int>(row));
        return std::binary_search(m_rows.begin(), m_rows.end(), y);
    }

  private:
    const Layout& m_layout;
    bool m_samples;
    LoadedPicture& m_out;
    std::vector<int> m_columns;
    std::vector<int> m_rows;
};

// RLE8 or RLE4, from the bottom row up (top down for a negative height): runs of one index
// (RLE4: two alternating), and after a zero count an escape: 0 ends the row, 1 the picture,
// 2 moves right and up by the next two bytes, 3 and more give that many indexes as they are,
// padded to a 16-bit word. The data may end once past the last row. Read for `use`
// IconSamples, only the samples are kept.
PictureLoad DecodeRuns(ByteSource& file, const Layout& layout, PictureUse use) {
    LoadedPicture picture;
    RunTarget target(layout, use, picture);
    const bool rle4 = layout.compression == kBiRle4;
    RunStream data(file, layout.offset);
    long long x = 0;
    long long row = 0;  // in the file's order
    const auto put = [&](unsigned index) {
        target.put(x, row, index);
        ++x;
    };
    const auto ended = [&] { return Failure(data.failed() ? kFileUnreadable : kFileDamaged); };
    std::uint8_t count = 0;
    std::uint8_t value = 0;
    while (row < layout.height) {
        if (!data.next(count) || !data.next(value)) return ended();
        if (count > 0) {
            const long long n = std::min<long long>(count, std::max(0LL, layout.width - x));
            if (target.wanted(row)) {
                for (long long i = 0; i < n; ++i)
                    put(rle4 ? (i % 2 == 0 ? value >> 4 : value & 0xF) : value);
                x += count - n;
            } else {
                x += count;
            }
            continue;
        }
        if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            std::uint8_t right = 0;
            std::uint8_t up = 0;
            if (!data.next(right) || !data.next(up)) return ended();
            x += right;
            row += up;
        } else {
            const int bytes = rle4 ? (value + 1) / 2 : value;
            std::uint8_t byte = 0;
            for (int i = 0; i < bytes; ++i) {
                if (!data.next(byte)) return ended();
                if (!rle4) {
                    put(byte);
                    continue;
                }
                put(byte >> 4);
                if (2 * i + 1 < value) put(byte & 0xF);
            }
            if (bytes % 2 != 0 && !data.next(byte)) return ended();
        }
    }
    return {std::move(picture), "", {}};
}

}  // namespace

PictureLoad ReadBmp(ByteSource& file, PictureUse use, long long maxPictureBytes) {
    Layout layout;
    if (const char* refusal = ReadLayout(file, layout)) return Failure(refusal);
    const bool runs = layout.compression == kBiRle8 || layout.compression == kBiRle4;
    if (use == PictureUse::Whole && TooLarge(layout, maxPictureBytes))
        return Failure(kPictureTooLarge);
    if (runs) return DecodeRuns(file, layout, use);
    if (!RowsInFile(file, layout)) return Failure(kFileDamaged);
    if (use == PictureUse::Whole) return ReadWholeRows(file, layout);
    return ReadSamples(file, layout, use == PictureUse::IconCorner);
}

}  // namespace tessaro
