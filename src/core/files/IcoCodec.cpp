#include "files/IcoCodec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "files/BitmapPixels.h"
#include "files/LittleEndian.h"
#include "files/PngFacts.h"
#include "files/ReadMessages.h"

namespace tessaro {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kDirEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kMaxSide = 256;
constexpr std::uint32_t kBiRgb = 0;

// One directory entry: where its data lies in the file, as the directory says.
struct DirEntry {
    int width = 0;   // directory's value, 0 read as 256
    int height = 0;  // likewise
    unsigned bitCount = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

// Entry `index` of the directory, which the caller has checked lies inside the file.
DirEntry ReadEntry(Bytes file, std::size_t index) {
    const std::size_t at = kHeaderSize + index * kDirEntrySize;
    DirEntry e;
    e.width = file[at] == 0 ? kMaxSide : file[at];
    e.height = file[at + 1] == 0 ? kMaxSide : file[at + 1];
    e.bitCount = Get16(file, at + 6);
    e.size = Get32(file, at + 8);
    e.offset = Get32(file, at + 12);
    return e;
}

// The entry's bytes, cut at the end of the file, or an empty span when it starts outside it.
// A writer may cut the entry's AND mask short; what is there is kept.
Bytes EntryData(Bytes file, const DirEntry& entry) {
    if (entry.size == 0 || entry.offset >= file.size()) return {};
    const std::size_t available = file.size() - entry.offset;
    return file.subspan(entry.offset, std::min<std::size_t>(entry.size, available));
}

// Bits per pixel the entry's own data declares, 0 when it cannot be told.
unsigned DataDepth(Bytes data) {
    if (IsPng(data)) {
        if (data.size() < kPngHeaderBytes) return 0;
        return PngChannels(data[kPngColourTypeAt]) * data[kPngDepthAt];
    }
    if (data.size() < kInfoHeaderSize) return 0;
    return Get16(data, 14);
}

// The one way to fail: no picture, and `message` for the user.
IcoDecoding Failed(const char* message) {
    IcoDecoding result;
    result.error = message;
    return result;
}

// Where the parts of a bitmap entry lie, as its header declares them: BITMAPINFOHEADER,
// palette, XOR rows and AND rows, both bottom-up and padded to 32 bits. Once checked, the
// header, palette and XOR rows lie inside the entry's data; the AND rows may be cut short or
// missing.
struct BitmapLayout {
    int width = 0;
    int height = 0;
    unsigned bitCount = 0;
    std::size_t paletteAt = 0;
    std::size_t paletteCount = 0;
    std::size_t xorAt = 0;
    std::size_t xorStride = 0;
    std::size_t andAt = 0;
    std::size_t andStride = 0;
};

// The message that refuses the entry, or nullptr once `layout` is filled and lies inside `data`.
const char* CheckHeader(Bytes data, BitmapLayout& layout) {
    if (data.size() < kInfoHeaderSize) return kFileDamaged;
    const std::uint32_t headerSize = Get32(data, 0);
    const std::int32_t width = GetSigned32(data, 4);
    const std::int32_t doubledHeight = GetSigned32(data, 8);
    const unsigned bitCount = Get16(data, 14);
    const std::uint32_t compression = Get32(data, 16);
    const std::uint32_t coloursUsed = Get32(data, 32);

    if (headerSize < kInfoHeaderSize) return kIconUnsupported;
    if (width <= 0 || doubledHeight <= 0 || doubledHeight % 2 != 0) return kFileDamaged;
    const std::int32_t height = doubledHeight / 2;
    if (width > kMaxSide || height > kMaxSide) return kIconTooLarge;
    if (compression != kBiRgb ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32))
        return kIconUnsupported;

    std::uint64_t paletteCount = 0;
    if (bitCount <= 8) {
        const std::uint64_t full = std::uint64_t{1} << bitCount;
        paletteCount = coloursUsed == 0 ? full : coloursUsed;
        if (paletteCount > full) return kFileDamaged;
    }
    const std::uint64_t xorStride = (std::uint64_t(width) * bitCount + 31) / 32 * 4;
    const std::uint64_t andStride = (std::uint64_t(width) + 31) / 32 * 4;
    const std::uint64_t xorAt = headerSize + paletteCount * 4;
    const std::uint64_t andAt = xorAt + xorStride * std::uint64_t(height);
    if (andAt > data.size()) return kFileDamaged;

    layout.width = width;
    layout.height = height;
    layout.bitCount = bitCount;
    layout.paletteAt = headerSize;
    layout.paletteCount = static_cast<std::size_t>(paletteCount);
    layout.xorAt = static_cast<std::size_t>(xorAt);
    layout.xorStride = static_cast<std::size_t>(xorStride);
    layout.andAt = static_cast<std::size_t>(andAt);
    layout.andStride = static_cast<std::size_t>(andStride);
    return nullptr;
}

// Palette entry `index`; black past the palette's end.
Colour PaletteColour(Bytes data, const BitmapLayout& layout, unsigned index) {
    if (index >= layout.paletteCount) return kBlack;
    return BgrColour(data.data() + layout.paletteAt + 4 * std::size_t{index});
}

// The colour of pixel x of the XOR row starting at `rowAt`, at any depth.
Colour PixelColour(Bytes data, const BitmapLayout& layout, std::size_t rowAt, int x) {
    const std::size_t column = static_cast<std::size_t>(x);
    if (layout.bitCount <= 8)
        return PaletteColour(
            data, layout,
            PackedIndex(data[rowAt + column * layout.bitCount / 8], column, layout.bitCount));
    return BgrColour(data.data() + rowAt + column * (layout.bitCount / 8));  // 24 or 32
}

// Whether the AND mask marks pixel x of bottom-up row `row` transparent; a pixel the mask
// does not reach is opaque.
bool MaskedByAnd(Bytes data, const BitmapLayout& layout, int x, int row) {
    const std::size_t at = layout.andAt + layout.andStride * static_cast<std::size_t>(row) +
                           static_cast<std::size_t>(x) / 8;
    if (at >= data.size()) return false;
    return ((data[at] >> (7 - x % 8)) & 1) != 0;
}

// True for 32 bits per pixel with any alpha byte other than 0: then alpha, not the AND mask,
// tells the transparent pixels.
bool AlphaTellsTransparency(Bytes data, const BitmapLayout& layout) {
    if (layout.bitCount != 32) return false;
    for (std::size_t at = layout.xorAt + 3; at < layout.andAt; at += 4)
        if (data[at] != 0) return true;
    return false;
}

IcoDecoding DecodeBitmap(Bytes data) {
    BitmapLayout layout;
    if (const char* refusal = CheckHeader(data, layout)) return Failed(refusal);
    const bool byAlpha = AlphaTellsTransparency(data, layout);

    LoadedPicture picture;
    picture.width = layout.width;
    picture.height = layout.height;
    picture.pixels.resize(static_cast<std::size_t>(layout.width) *
                          static_cast<std::size_t>(layout.height));
    for (int y = 0; y < layout.height; ++y) {
        const int row = layout.height - 1 - y;
        const std::size_t rowAt = layout.xorAt + layout.xorStride * static_cast<std::size_t>(row);
        for (int x = 0; x < layout.width; ++x) {
            Colour c = kNoColour;
            if (byAlpha) {
                const std::uint8_t* bgra = data.data() + rowAt + 4 * static_cast<std::size_t>(x);
                c = AlphaPixel(bgra[2], bgra[1], bgra[0], bgra[3]);
            } else if (!MaskedByAnd(data, layout, x, row)) {
                c = PixelColour(data, layout, rowAt, x);
            }
            picture.pixels[static_cast<std::size_t>(y) * layout.width + x] = c;
        }
    }
    IcoDecoding result;
    result.picture = std::move(picture);
    return result;
}

IcoDecoding DecodePng(Bytes data) {
    if (!HasPngHeader(data)) return Failed(kFileDamaged);
    const std::uint32_t width = PngWord(data, kPngWidthAt);
    const std::uint32_t height = PngWord(data, kPngHeightAt);
    if (width == 0 || height == 0) return Failed(kFileDamaged);
    if (width > kMaxSide || height > kMaxSide) return Failed(kIconTooLarge);
    IcoDecoding result;
    result.png.assign(data.begin(), data.end());
    return result;
}

// The entry the editor opens: the deepest 32 x 32 entry, else the first; the depth is what the
// entry's data declares when it can be read, else what the directory says. The caller has
// checked that the `count` records lie in the file.
std::size_t PickedEntry(Bytes file, std::size_t count) {
    std::size_t picked = 0;
    unsigned pickedDepth = 0;
    bool found32 = false;
    for (std::size_t i = 0; i < count; ++i) {
        const DirEntry e = ReadEntry(file, i);
        if (e.width != kIconSize || e.height != kIconSize) continue;
        unsigned depth = DataDepth(EntryData(file, e));
        if (depth == 0 && Get16(file, 2) == 1) depth = e.bitCount;  // a cursor's is its hot spot
        if (!found32 || depth > pickedDepth) {
            found32 = true;
            picked = i;
            pickedDepth = depth;
        }
    }
    return picked;
}

bool Is32(const DirEntry& e) {
    return e.width == kIconSize && e.height == kIconSize;
}

// Every entry but the 32 x 32 ones, copied undecoded, and where the edited image goes: in the
// place of the first 32 x 32 entry, or before the first entry larger than 32 x 32 when there is
// none. Nothing is kept, and the result says so, when an entry's data lies outside the file,
// when the entries hold more than kMaxKeptBytes, or when one more entry would not fit the count.
// The caller has checked that the `count` records lie in the file.
KeptImages OtherImages(Bytes file, std::size_t count) {
    bool has32 = false;
    for (std::size_t i = 0; i < count && !has32; ++i)
        has32 = Is32(ReadEntry(file, i));

    KeptImages kept;
    std::vector<std::size_t> keep;
    std::uint64_t total = 0;
    bool placed = false;
    for (std::size_t i = 0; i < count; ++i) {
        const DirEntry e = ReadEntry(file, i);
        const bool larger = e.width * e.height > kIconSize * kIconSize;
        if (!placed && (has32 ? Is32(e) : larger)) {
            kept.editedAt = keep.size();
            placed = true;
        }
        if (Is32(e)) continue;
        const bool whole =
            e.size == 0 || (e.offset < file.size() && e.size <= file.size() - e.offset);
        total += e.size;
        if (!whole || total > kMaxKeptBytes || keep.size() + 2 > 0xFFFF) {
            kept.incomplete = true;
            kept.editedAt = 0;
            return kept;
        }
        keep.push_back(i);
    }
    if (!placed) kept.editedAt = keep.size();
    for (const std::size_t i : keep) {
        const std::size_t at = kHeaderSize + i * kDirEntrySize;
        const DirEntry e = ReadEntry(file, i);
        KeptEntry entry;
        std::copy(file.begin() + at, file.begin() + at + entry.directory.size(),
                  entry.directory.begin());
        if (e.size != 0)
            entry.bytes.assign(file.begin() + e.offset, file.begin() + e.offset + e.size);
        kept.entries.push_back(std::move(entry));
    }
    return kept;
}

}  // namespace

std::vector<std::uint8_t> EncodeIco(const Image32& image, Colour transparent,
                                    const KeptImages& kept) {
    constexpr std::uint32_t kXorBytes = kIconPixels * 4;
    constexpr std::uint32_t kAndStride = (kIconSize + 31) / 32 * 4;
    constexpr std::uint32_t kAndBytes = kAndStride * kIconSize;
    constexpr std::uint32_t kResourceBytes = kInfoHeaderSize + kXorBytes + kAndBytes;

    // The edited image's directory record without its offset, as KeptEntry holds the others'.
    std::vector<std::uint8_t> edited;
    edited.push_back(kIconSize);  // width
    edited.push_back(kIconSize);  // height
    edited.push_back(0);          // colour count: no palette
    edited.push_back(0);          // reserved
    Put16(edited, 1);             // planes
    Put16(edited, 32);            // bits per pixel
    Put32(edited, kResourceBytes);

    const std::size_t count = kept.entries.size() + 1;
    const std::size_t editedAt = std::min(kept.editedAt, kept.entries.size());
    // The kept entry in directory place `slot`, which is not the edited image's.
    const auto keptAt = [&](std::size_t slot) -> const KeptEntry& {
        return kept.entries[slot < editedAt ? slot : slot - 1];
    };
    std::size_t dataBytes = kResourceBytes;
    for (const KeptEntry& e : kept.entries)
        dataBytes += e.bytes.size();

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + count * kDirEntrySize + dataBytes);
    Put16(out, 0);  // reserved
    Put16(out, 1);  // type: icon
    Put16(out, static_cast<unsigned>(count));

    // The directory, then the entries' data in the same order.
    auto offset = static_cast<std::uint32_t>(kHeaderSize + count * kDirEntrySize);
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (slot == editedAt) {
            out.insert(out.end(), edited.begin(), edited.end());
            Put32(out, offset);
            offset += kResourceBytes;
            continue;
        }
        const KeptEntry& e = keptAt(slot);
        out.insert(out.end(), e.directory.begin(), e.directory.end());
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(e.bytes.size());
    }
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (slot != editedAt) {
            const KeptEntry& e = keptAt(slot);
            out.insert(out.end(), e.bytes.begin(), e.bytes.end());
            continue;
        }
        Put32(out, kInfoHeaderSize);
        Put32(out, kIconSize);      // biWidth
        Put32(out, 2 * kIconSize);  // biHeight: XOR and AND bitmaps together
        Put16(out, 1);              // planes
        Put16(out, 32);             // bits per pixel
        Put32(out, kBiRgb);
        Put32(out, kXorBytes + kAndBytes);  // biSizeImage
        Put32(out, 0);                      // pixels per metre, x
        Put32(out, 0);                      // pixels per metre, y
        Put32(out, 0);                      // colours used
        Put32(out, 0);                      // colours important

        for (int y = kIconSize - 1; y >= 0; --y) {
            for (int x = 0; x < kIconSize; ++x) {
                const Colour c = image.pixel(x, y);
                if (c == transparent) {
                    out.insert(out.end(), {0, 0, 0, 0});
                    continue;
                }
                const auto rgb = SplitRgb(c);
                out.insert(out.end(), {rgb[2], rgb[1], rgb[0], 0xFF});
            }
        }
        for (int y = kIconSize - 1; y >= 0; --y) {
            std::array<std::uint8_t, kAndStride> row{};
            for (int x = 0; x < kIconSize; ++x)
                if (image.pixel(x, y) == transparent)
                    row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            out.insert(out.end(), row.begin(), row.end());
        }
    }
    return out;
}

bool LooksLikeIco(std::span<const std::uint8_t> file) {
    const unsigned type = Get16(file, 2);
    return file.size() >= kHeaderSize && Get16(file, 0) == 0 && (type == 1 || type == 2) &&
           Get16(file, 4) >= 1;
}

IcoDecoding DecodeIco(std::span<const std::uint8_t> file) {
    if (!LooksLikeIco(file)) return Failed(kNotAnIcon);
    const std::size_t count = Get16(file, 4);
    if (file.size() < kHeaderSize + count * kDirEntrySize) return Failed(kFileDamaged);

    const DirEntry picked = ReadEntry(file, PickedEntry(file, count));
    const Bytes data = EntryData(file, picked);
    if (data.empty()) return Failed(kFileDamaged);
    IcoDecoding result;
    if (!IsPng(data)) {
        result = DecodeBitmap(data);
    } else if (data.size() < picked.size) {
        return Failed(kFileDamaged);  // a PNG is all colour data
    } else {
        result = DecodePng(data);
    }
    if (result.error.empty() && Get16(file, 2) == 1) result.others = OtherImages(file, count);
    return result;
}

IcoDecoding DecodePngIcon(std::span<const std::uint8_t> file) {
    return IsPng(file) ? DecodePng(file) : Failed(kNotAnIcon);
}

}  // namespace tessaro
