/*
 * Writes a 32 x 32 image as an icon file with one 32-bit bitmap, and reads one picture out of an
 * icon file. Reading checks the header and directory, picks an entry, and passes its bytes to the
 * bitmap or the PNG branch. A bitmap comes back decoded in `picture`, a PNG as its raw bytes in
 * `png`, and a failure as a message in `error`. Sizes are checked before the bytes they cover are
 * read, so the order of the checks matters.
 */
#include "files/IcoCodec.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "files/LittleEndian.h"

namespace tessaro {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr char kNotAnIcon[] = "Il file non è un'icona valida.";
constexpr char kDamaged[] = "Il file è danneggiato o incompleto.";
constexpr char kUnsupported[] = "Il formato di questa icona non è supportato.";
constexpr char kTooLarge[] = "L'icona è troppo grande: il massimo è 256 x 256 pixel.";

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kDirEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kMaxSide = 256;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Big-endian, as PNG holds it; the caller has checked that the bytes are there.
std::uint32_t u32BigEndian(Bytes b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) |
           (static_cast<std::uint32_t>(b[at + 1]) << 16) |
           (static_cast<std::uint32_t>(b[at + 2]) << 8) | static_cast<std::uint32_t>(b[at + 3]);
}

// One directory entry: where its data lies in the file, as the directory says.
struct DirEntry {
    int width = 0;   // directory's value, 0 read as 256
    int height = 0;  // likewise
    unsigned bitCount = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

// Entry `index` of the directory, which the caller has checked lies inside the file.
DirEntry readEntry(Bytes file, std::size_t index) {
    // Entry 1, for example, starts at 6 + 16 = 22.
    const std::size_t at = kHeaderSize + index * kDirEntrySize;
    DirEntry e;
    e.width = file[at] == 0 ? kMaxSide : file[at];
    e.height = file[at + 1] == 0 ? kMaxSide : file[at + 1];
    e.bitCount = get16(file, at + 6);
    e.size = get32(file, at + 8);
    e.offset = get32(file, at + 12);
    return e;
}

// The entry's bytes, or an empty span when they do not lie wholly inside the file.
Bytes entryData(Bytes file, const DirEntry& entry) {
    // Summed in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32 bits and pass
    // the check.
    const std::uint64_t end = std::uint64_t{entry.offset} + entry.size;
    // An entry of size 0 is refused too, so callers can take an empty span as failure.
    if (entry.size == 0 || end > file.size()) return {};
    return file.subspan(entry.offset, entry.size);
}

bool isPng(Bytes data) {
    return data.size() >= kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), data.begin());
}

// Bits per pixel the entry's own data declares, 0 when it cannot be told.
unsigned dataDepth(Bytes data) {
    if (isPng(data)) {
        // IHDR follows the signature: length, type, width, height, bit depth, colour type.
        if (data.size() < 8 + 8 + 13) return 0;
        // Signature 8, length 4, type 4, width 4 and height 4 put the bit depth at byte 24. It is
        // the depth of one sample, so it is multiplied by the samples per pixel: 8-bit RGBA gives
        // 32, comparable with a bitmap's bit count.
        const unsigned depth = data[24];
        switch (data[25]) {
            case 0:
                return depth;  // grey
            case 2:
                return 3 * depth;  // RGB
            case 3:
                return depth;  // palette
            case 4:
                return 2 * depth;  // grey and alpha
            case 6:
                return 4 * depth;  // RGBA
            default:
                return 0;
        }
    }
    if (data.size() < kInfoHeaderSize) return 0;
    return get16(data, 14);
}

// Bitmap entry: BITMAPINFOHEADER, palette, XOR rows and AND rows, both bottom-up and padded
// to 32 bits.
IcoDecoding decodeBitmap(Bytes data) {
    IcoDecoding result;
    if (data.size() < kInfoHeaderSize) {
        result.error = kDamaged;
        return result;
    }
    const std::uint32_t headerSize = get32(data, 0);
    const std::int32_t width = getSigned32(data, 4);
    // Counts the XOR and AND rows together: a 32-pixel-high icon has 64 here. An odd or negative
    // value is therefore refused below.
    const std::int32_t doubledHeight = getSigned32(data, 8);
    const unsigned bitCount = get16(data, 14);
    const std::uint32_t compression = get32(data, 16);
    const std::uint32_t coloursUsed = get32(data, 32);

    // A longer header is accepted, and the palette is then looked for after its full length.
    if (headerSize < kInfoHeaderSize) {
        result.error = kUnsupported;
        return result;
    }
    if (width <= 0 || doubledHeight <= 0 || doubledHeight % 2 != 0) {
        result.error = kDamaged;
        return result;
    }
    const std::int32_t height = doubledHeight / 2;
    if (width > kMaxSide || height > kMaxSide) {
        result.error = kTooLarge;
        return result;
    }
    if (compression != kBiRgb ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)) {
        result.error = kUnsupported;
        return result;
    }

    std::uint64_t paletteCount = 0;
    if (bitCount <= 8) {
        const std::uint64_t full = std::uint64_t{1} << bitCount;
        // A count of 0 means a full palette, 16 colours at 4 bits. A smaller count is kept, as it
        // decides where the pixel rows start.
        paletteCount = coloursUsed == 0 ? full : coloursUsed;
        if (paletteCount > full) {
            result.error = kDamaged;
            return result;
        }
    }
    // Rows are rounded up to whole 32-bit words: 33 pixels at 1 bit give (33 + 31) / 32 * 4 = 8
    // bytes.
    const std::uint64_t xorStride = (std::uint64_t(width) * bitCount + 31) / 32 * 4;
    const std::uint64_t andStride = (std::uint64_t(width) + 31) / 32 * 4;
    const std::uint64_t paletteAt = headerSize;
    const std::uint64_t xorAt = paletteAt + paletteCount * 4;
    const std::uint64_t andAt = xorAt + xorStride * std::uint64_t(height);
    const std::uint64_t end = andAt + andStride * std::uint64_t(height);
    // One check covers header, palette and both bitmaps. The sums are in 64 bits, so a huge header
    // size cannot wrap round to a small end. The AND rows must be present even at 32 bits.
    if (end > data.size()) {
        result.error = kDamaged;
        return result;
    }

    // Every offset below is under `end`, which lies inside `data`.
    auto masked = [&](int x, int row) {
        // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1. A set bit means
        // transparent.
        const std::size_t at = static_cast<std::size_t>(andAt + andStride * row) + x / 8;
        return (data[at] >> (7 - x % 8)) & 1;
    };
    auto paletteColour = [&](unsigned index) {
        // A pixel may name a colour beyond a shortened palette; reading on would take pixel data
        // for a colour.
        if (index >= paletteCount) return kBlack;
        const std::size_t at = static_cast<std::size_t>(paletteAt) + 4 * index;
        // Palette entries are four bytes: blue, green, red and one unused.
        return Rgb(data[at + 2], data[at + 1], data[at]);
    };

    // If all alpha bytes are 0, the bitmap is taken to have no alpha and the AND rows decide;
    // otherwise the whole picture would come out transparent.
    bool alphaPresent = false;
    if (bitCount == 32) {
        // Rows of 32-bit pixels need no padding, so steps of 4 from the first alpha byte meet
        // every alpha byte and nothing else.
        for (std::uint64_t at = xorAt + 3; at < andAt; at += 4)
            if (data[static_cast<std::size_t>(at)] != 0) {
                alphaPresent = true;
                break;
            }
    }

    LoadedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The file holds the bottom row first: with 32 rows, y = 0 reads row 31.
        const int row = height - 1 - y;
        const std::size_t rowAt = static_cast<std::size_t>(xorAt + xorStride * row);
        for (int x = 0; x < width; ++x) {
            Colour colour = kBlack;
            bool transparent = false;
            switch (bitCount) {
                case 1:
                    colour = paletteColour((data[rowAt + x / 8] >> (7 - x % 8)) & 1);
                    break;
                case 4:
                    // Two pixels share a byte, the left one in the high four bits.
                    colour = paletteColour((data[rowAt + x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF);
                    break;
                case 8:
                    colour = paletteColour(data[rowAt + x]);
                    break;
                case 24: {
                    const std::size_t at = rowAt + 3 * static_cast<std::size_t>(x);
                    colour = Rgb(data[at + 2], data[at + 1], data[at]);
                    break;
                }
                case 32: {
                    const std::size_t at = rowAt + 4 * static_cast<std::size_t>(x);
                    colour = Rgb(data[at + 2], data[at + 1], data[at]);
                    // A colour here is either opaque or transparent: only alpha 0 is transparent,
                    // so alpha 1 counts as much as 255.
                    if (alphaPresent) transparent = data[at + 3] == 0;
                    break;
                }
            }
            if (bitCount != 32 || !alphaPresent) transparent = masked(x, row) != 0;
            picture.pixels[static_cast<std::size_t>(y) * width + x] =
                transparent ? kNoColour : colour;
        }
    }
    result.picture = std::move(picture);
    return result;
}

IcoDecoding decodePng(Bytes data) {
    IcoDecoding result;
    // Signature, then the IHDR chunk: length 13, type, width, height (big-endian).
    constexpr std::array<std::uint8_t, 4> kIhdr = {'I', 'H', 'D', 'R'};
    if (data.size() < 8 + 8 + 13 || !std::equal(kIhdr.begin(), kIhdr.end(), data.begin() + 12)) {
        result.error = kDamaged;
        return result;
    }
    // Unsigned, so a value with the top bit set fails the size limit below instead of reading as
    // negative.
    const std::uint32_t width = u32BigEndian(data, 16);
    const std::uint32_t height = u32BigEndian(data, 20);
    if (width == 0 || height == 0) {
        result.error = kDamaged;
        return result;
    }
    if (width > kMaxSide || height > kMaxSide) {
        result.error = kTooLarge;
        return result;
    }
    // Only the size has been checked; the pixels stay compressed, and `picture` stays unset for
    // the caller to fill from these bytes.
    result.png.assign(data.begin(), data.end());
    return result;
}

}  // namespace

std::vector<std::uint8_t> EncodeIco(const Image32& image, Colour transparent) {
    constexpr std::uint32_t kXorBytes = kIconPixels * 4;
    // 32 pixels at one bit each fill exactly 4 bytes, so the AND rows need no padding and take 128
    // bytes in all.
    constexpr std::uint32_t kAndStride = (kIconSize + 31) / 32 * 4;
    constexpr std::uint32_t kAndBytes = kAndStride * kIconSize;
    // The only image follows the only directory entry directly, at byte 22.
    constexpr std::uint32_t kImageOffset = kHeaderSize + kDirEntrySize;
    constexpr std::uint32_t kResourceBytes = kInfoHeaderSize + kXorBytes + kAndBytes;

    std::vector<std::uint8_t> out;
    out.reserve(kImageOffset + kResourceBytes);
    put16(out, 0);  // reserved
    put16(out, 1);  // type: icon
    put16(out, 1);  // one entry

    out.push_back(kIconSize);  // width
    out.push_back(kIconSize);  // height
    out.push_back(0);          // colour count: no palette
    out.push_back(0);          // reserved
    put16(out, 1);             // planes
    put16(out, 32);            // bits per pixel
    put32(out, kResourceBytes);
    put32(out, kImageOffset);

    put32(out, kInfoHeaderSize);
    put32(out, kIconSize);      // biWidth
    // Twice the real height, as decodeBitmap expects when it halves the field.
    put32(out, 2 * kIconSize);  // biHeight: XOR and AND bitmaps together
    put16(out, 1);              // planes
    put16(out, 32);             // bits per pixel
    put32(out, kBiRgb);
    put32(out, kXorBytes + kAndBytes);  // biSizeImage
    put32(out, 0);                      // pixels per metre, x
    put32(out, 0);                      // pixels per metre, y
    put32(out, 0);                      // colours used
    put32(out, 0);                      // colours important

    // Bottom row first, in both this loop and the AND loop, so the two bitmaps describe the same
    // pixels.
    for (int y = kIconSize - 1; y >= 0; --y) {
        for (int x = 0; x < kIconSize; ++x) {
            const Colour c = image.pixel(x, y);
            if (c == transparent) {
                // Alpha 0 with black. In a wholly transparent image no alpha byte is set, and a
                // reader like decodeBitmap then relies on the AND rows below.
                out.insert(out.end(), {0, 0, 0, 0});
                continue;
            }
            const auto rgb = SplitRgb(c);
            // Stored as blue, green, red, alpha; the full alpha also tells decodeBitmap that the
            // alpha bytes count.
            out.insert(out.end(), {rgb[2], rgb[1], rgb[0], 0xFF});
        }
    }
    for (int y = kIconSize - 1; y >= 0; --y) {
        // Starts with all pixels opaque and sets a bit for each transparent one: x = 9 sets 0x40
        // in byte 1.
        std::array<std::uint8_t, kAndStride> row{};
        for (int x = 0; x < kIconSize; ++x)
            if (image.pixel(x, y) == transparent)
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

bool LooksLikeIco(std::span<const std::uint8_t> file) {
    return file.size() >= kHeaderSize && get16(file, 0) == 0 && get16(file, 2) == 1 &&
           get16(file, 4) >= 1;
}

IcoDecoding DecodeIco(std::span<const std::uint8_t> file) {
    IcoDecoding result;
    if (!LooksLikeIco(file)) {
        result.error = kNotAnIcon;
        return result;
    }
    const std::size_t count = get16(file, 4);
    // Must precede readEntry, which reads its 16 bytes unchecked. LooksLikeIco has already made
    // sure of at least one entry, so entry 0 exists.
    if (file.size() < kHeaderSize + count * kDirEntrySize) {
        result.error = kDamaged;
        return result;
    }

    // The deepest 32 x 32 entry, else the first; the depth is what the entry's data declares
    // when it can be read, else what the directory says.
    DirEntry picked = readEntry(file, 0);
    unsigned pickedDepth = 0;
    bool found32 = false;
    for (std::size_t i = 0; i < count; ++i) {
        const DirEntry e = readEntry(file, i);
        if (e.width != kIconSize || e.height != kIconSize) continue;
        unsigned depth = dataDepth(entryData(file, e));
        // Data that cannot be read or declares no depth still lets the entry compete, with the
        // directory's figure.
        if (depth == 0) depth = e.bitCount;
        // The first 32 x 32 entry replaces the fallback whatever its depth, even 0. After it only
        // a strictly deeper one wins, so among equals the earliest stays: depths 8, 32, 32 pick
        // the second.
        if (!found32 || depth > pickedDepth) {
            found32 = true;
            picked = e;
            pickedDepth = depth;
        }
    }

    const Bytes data = entryData(file, picked);
    if (data.empty()) {
        result.error = kDamaged;
        return result;
    }
    // The directory's width and height served only to choose; each branch takes the size from the
    // entry's own data.
    return isPng(data) ? decodePng(data) : decodeBitmap(data);
}

}  // namespace tessaro
