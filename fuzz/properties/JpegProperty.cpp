/*
 * Decodes one byte string three ways and returns the first broken promise as text. Each result is
 * checked by itself, then the two reduced readings are compared with the whole one after both have
 * been turned into an icon. An empty string means no failure was found, and a failed setup returns
 * it too. The mutator works apart from this: it edits one field in place, chosen by a generator
 * seeded by the caller, so equal bytes and seed give equal output.
 */
#include "properties/JpegProperty.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <random>

#include "files/Adapt.h"
#include "platform/JpegStream.h"

namespace tessaro {
namespace {

constexpr Colour kTransparent = Rgb(85, 106, 142);

// A refusal passes here; CheckJpegReader decides whether it was allowed. The sides are checked
// before the bound and the pixel count, which both rely on them being at least 1.
std::string Sane(const JpegDecoding& d, PictureUse use) {
    if (d.outcome != JpegDecoding::Outcome::Decoded) return "";
    const LoadedPicture& p = d.picture;
    const std::string size = std::to_string(p.width) + " x " + std::to_string(p.height);
    if (p.width < 1 || p.height < 1) return "a picture of " + size;
    if (use == PictureUse::IconSamples && (p.width != kIconSize || p.height != kIconSize))
        return "samples of " + size;
    if (use == PictureUse::IconCorner && (p.width > kIconSize || p.height > kIconSize))
        return "a corner of " + size;
    // Dividing avoids multiplying the sides, and the height is known to be nonzero by now. At a
    // height of 8192 the widest picture allowed is 33554432 / 8192 = 4096.
    if (use == PictureUse::Whole && p.width > 128LL * 1024 * 1024 / 4 / p.height)
        return "a whole picture of " + size + " past the bound";
    if (p.pixels.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height))
        return std::to_string(p.pixels.size()) + " values for " + size;
    // kNoColour is -1 and fails here, so a decoded JPEG must give a real colour for each pixel.
    for (const Colour c : p.pixels)
        if (c < 0 || c > 0xFFFFFF) return "a value " + std::to_string(c);
    return "";
}

}  // namespace

std::string CheckJpegReader(std::span<const std::uint8_t> file) {
    // DecodeJpeg takes a descriptor, so the bytes go into an anonymous memory file. The write
    // leaves the offset at the end, and nothing here rewinds it between the three decodings.
    const int fd = ::memfd_create("fuzz.jpg", MFD_CLOEXEC);
    if (fd < 0) return "";
    if (::write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size())) {
        ::close(fd);
        return "";
    }
    const JpegDecoding whole = DecodeJpeg(fd, PictureUse::Whole);
    const JpegDecoding samples = DecodeJpeg(fd, PictureUse::IconSamples);
    const JpegDecoding corner = DecodeJpeg(fd, PictureUse::IconCorner);
    ::close(fd);
    if (std::string bad = Sane(whole, PictureUse::Whole); !bad.empty()) return "whole: " + bad;
    if (std::string bad = Sane(samples, PictureUse::IconSamples); !bad.empty())
        return "samples: " + bad;
    if (std::string bad = Sane(corner, PictureUse::IconCorner); !bad.empty())
        return "corner: " + bad;
    // From here on the reduced readings are held to the whole one. When the whole is refused, they
    // may decode or not, as long as they are sane.
    if (whole.outcome != JpegDecoding::Outcome::Decoded) return "";
    if (samples.outcome != JpegDecoding::Outcome::Decoded) return "no samples where it decodes";
    if (StretchToIcon(samples.picture, kTransparent) != StretchToIcon(whole.picture, kTransparent))
        return "the samples adapt to another icon than the whole picture";
    if (corner.outcome != JpegDecoding::Outcome::Decoded) return "no corner where it decodes";
    if (PlaceAtOrigin(corner.picture, kTransparent) != PlaceAtOrigin(whole.picture, kTransparent))
        return "the corner opens as another icon than the whole picture";
    return "";
}

std::size_t MutateJpegHeader(std::uint8_t* data, std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    constexpr std::array<unsigned, 12> kEdges = {0, 1, 2, 3, 4, 15, 16, 17, 255, 256, 32767, 65535};
    // The first frame header (baseline, extended, progressive, arithmetic) or restart interval.
    for (std::size_t at = 2; at + 9 < size; ++at) {
        if (data[at] != 0xFF) continue;
        const std::uint8_t marker = data[at + 1];
        const bool frame =
            marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
        if (!frame && marker != 0xDD) continue;
        // Each match is passed over half the time, so a file with several markers can be changed
        // at any of them.
        if (random() % 2 != 0) continue;  // sometimes a later one
        const unsigned value = kEdges[random() % kEdges.size()];
        if (marker == 0xDD) {  // the restart interval
            data[at + 4] = static_cast<std::uint8_t>(value >> 8);
            data[at + 5] = static_cast<std::uint8_t>(value);
            return size;
        }
        // Two of the five draws, 2 and 3, fall to the default and change sampling factors.
        switch (random() % 5) {
            case 4: {  // the coding process: Huffman or arithmetic, sequential or progressive
                constexpr std::array<std::uint8_t, 5> kFrames = {0xC0, 0xC1, 0xC2, 0xC9, 0xCA};
                data[at + 1] = kFrames[random() % kFrames.size()];
                break;
            }
            case 0:  // height
                data[at + 5] = static_cast<std::uint8_t>(value >> 8);
                data[at + 6] = static_cast<std::uint8_t>(value);
                break;
            case 1:  // width
                data[at + 7] = static_cast<std::uint8_t>(value >> 8);
                data[at + 8] = static_cast<std::uint8_t>(value);
                break;
            default:  // a component's sampling factors
                // The last byte that can be written is at + 10 + 3 * 2 + 1 = at + 17, which the
                // loop's own bound does not cover.
                if (at + 11 + 3 * 2 < size) {
                    const std::size_t component = at + 10 + 3 * (random() % 3) + 1;
                    // Horizontal factor in the high four bits, vertical in the low four, each 1 to
                    // 4: value 255 gives 255 % 4 + 1 = 4, and with a vertical 2 the byte is 0x42.
                    data[component] =
                        static_cast<std::uint8_t>(((value % 4) + 1) << 4 | ((random() % 4) + 1));
                }
                break;
        }
        return size;
    }
    // No marker matched, or the draws passed over each one: the data is unchanged.
    return size;
}

}  // namespace tessaro
