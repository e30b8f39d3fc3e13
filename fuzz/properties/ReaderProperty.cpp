/*
 * Runs the BMP and GIF readers over bytes in memory through one shared check, which takes the
 * reader as a function of the use and calls it for the whole, the samples and the corner. Both
 * readers are brought to the PictureLoad form, so the same rules judge them. The mutators choose a
 * header field and an edge value from a seeded generator and write it through Put, which keeps
 * them inside the buffer.
 */
#include "properties/ReaderProperty.h"

#include <array>
#include <functional>
#include <random>
#include <string>

#include "files/Adapt.h"
#include "files/BmpReader.h"
#include "files/ByteSource.h"
#include "files/GifReader.h"

namespace tessaro {
namespace {

constexpr Colour kTransparent = Rgb(85, 106, 142);
// The readers are given this bound and Sane tests against it, so the two change together.
constexpr long long kMaxPictureBytes = 128LL * 1024 * 1024;

std::string Size(const LoadedPicture& p) {
    return std::to_string(p.width) + " x " + std::to_string(p.height);
}

std::string Sane(const PictureLoad& load, PictureUse use) {
    // A refusal needs a message, which is why CheckGifReader supplies one.
    if (!load.picture) return load.error.empty() ? "a refusal without a message" : "";
    if (!load.error.empty()) return "a picture with the error " + load.error;
    const LoadedPicture& p = *load.picture;
    if (p.width < 1 || p.height < 1) return "a picture of " + Size(p);
    if (use == PictureUse::IconSamples && (p.width != kIconSize || p.height != kIconSize))
        return "samples of " + Size(p);
    if (use == PictureUse::IconCorner && (p.width > kIconSize || p.height > kIconSize))
        return "a corner of " + Size(p);
    // The bound counts 4 bytes a pixel, so 33554432 pixels: at a height of 1024 the widest picture
    // allowed is 32768.
    if (use == PictureUse::Whole && p.width > kMaxPictureBytes / 4 / p.height)
        return "a whole picture of " + Size(p) + " past the bound";
    if (p.pixels.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height))
        return std::to_string(p.pixels.size()) + " values for " + Size(p);
    // Unlike a colour, kNoColour is negative, so it is let through before the range test.
    for (const Colour c : p.pixels)
        if (c != kNoColour && (c < 0 || c > 0xFFFFFF)) return "a value " + std::to_string(c);
    return "";
}

// Each reading must be sane even when another is refused. The comparisons start once the whole
// picture exists; without it the other two owe nothing more.
std::string Check(const std::function<PictureLoad(PictureUse)>& read) {
    const PictureLoad whole = read(PictureUse::Whole);
    if (std::string bad = Sane(whole, PictureUse::Whole); !bad.empty()) return "whole: " + bad;
    const PictureLoad samples = read(PictureUse::IconSamples);
    if (std::string bad = Sane(samples, PictureUse::IconSamples); !bad.empty())
        return "samples: " + bad;
    const PictureLoad corner = read(PictureUse::IconCorner);
    if (std::string bad = Sane(corner, PictureUse::IconCorner); !bad.empty())
        return "corner: " + bad;
    if (!whole.picture) return "";
    if (!samples.picture) return "no samples where the whole reads: " + samples.error;
    if (StretchToIcon(*samples.picture, kTransparent) !=
        StretchToIcon(*whole.picture, kTransparent))
        return "the samples adapt to another icon than the whole picture";
    if (!corner.picture) return "no corner where the whole reads: " + corner.error;
    if (PlaceAtOrigin(*corner.picture, kTransparent) != PlaceAtOrigin(*whole.picture, kTransparent))
        return "the corner opens as another icon than the whole picture";
    return "";
}

// Values at the edges the readers check: zero, one, the powers of two around the depths and the
// sizes, the largest signed and unsigned values and their neighbours.
constexpr std::array<std::uint32_t, 22> kEdges = {
    0,   1,    2,    3,    4,     8,     15,    16,         24,         32,         255,
    256, 4095, 4096, 8192, 32767, 65535, 65536, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};

// Writes the low `bytes` bytes of `value`, lowest first, and drops those past the end. 4096 in
// four bytes is 00 10 00 00; 65536 in a two-byte field becomes 0.
void Put(std::uint8_t* data, std::size_t size, std::size_t at, int bytes, std::uint32_t value) {
    for (int i = 0; i < bytes && at + static_cast<std::size_t>(i) < size; ++i)
        data[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::string CheckBmpReader(std::span<const std::uint8_t> file) {
    return Check([&](PictureUse use) {
        // A new source for each use, so no reading starts where the last one stopped.
        MemoryByteSource source(file);
        return ReadBmp(source, use, kMaxPictureBytes);
    });
}

std::string CheckGifReader(std::span<const std::uint8_t> file) {
    return Check([&](PictureUse use) {
        // DecodeGif is given the bound in pixels, ReadBmp in bytes, hence the division by 4.
        GifDecoding gif = DecodeGif(file, use, kMaxPictureBytes / 4);
        if (gif.outcome == GifDecoding::Outcome::Decoded)
            return PictureLoad{std::move(gif.picture), "", {}};
        return PictureLoad{std::nullopt, "refused", {}};
    });
}

std::size_t MutateBmpHeader(std::uint8_t* data, std::size_t size, std::size_t, unsigned seed) {
    // File header's pixel offset; info header's size, width, height, bits, compression and
    // colours used.
    constexpr std::array<std::pair<int, int>, 7> kFields = {
        {{10, 4}, {14, 4}, {18, 4}, {22, 4}, {28, 2}, {30, 4}, {46, 4}}};
    std::mt19937 random(seed);
    // Each pair is an offset from the start of the file and a width in bytes. A file too short for
    // the field is left as it is or changed in part.
    const auto& [at, bytes] = kFields[random() % kFields.size()];
    Put(data, size, static_cast<std::size_t>(at), bytes, kEdges[random() % kEdges.size()]);
    return size;
}

std::size_t MutateGifHeader(std::uint8_t* data, std::size_t size, std::size_t, unsigned seed) {
    std::mt19937 random(seed);
    // The screen's sides and flags, or the first image's sides and flags and its LZW minimum
    // code size.
    std::size_t image = 13;
    // The search starts after the 6-byte signature and the 7-byte screen descriptor, and 0x2C
    // opens an image descriptor. If none is found, the offsets built on `image` lie past the end
    // and Put writes nothing.
    while (image < size && data[image] != 0x2C)
        ++image;
    const std::uint32_t value = kEdges[random() % kEdges.size()];
    switch (random() % 6) {
        case 0:
            Put(data, size, 6, 2, value);
            break;
        case 1:
            Put(data, size, 8, 2, value);
            break;
        case 2:
            Put(data, size, 10, 1, value);
            break;
        case 3:
            Put(data, size, image + 5, 2, value);
            break;
        case 4:
            Put(data, size, image + 7, 2, value);
            break;
        default:
            // The remainder keeps the code size within 0 to 15: 255 gives 15, 256 gives 0.
            Put(data, size, image + 10, 1, value % 16);  // after a descriptor without a table
            break;
    }
    return size;
}

}  // namespace tessaro
