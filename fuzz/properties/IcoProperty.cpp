/*
 * Decodes arbitrary bytes as an icon and returns the first broken expectation as text.
 * CheckIcoRoundTrip first settles that the decoding has a single outcome, then checks the kept
 * images whatever that outcome is; only a bitmap picture goes on to the shape check and the
 * re-encoding. That order matters, because CheckPicture proves the sides and the pixel count
 * before FirstOpaque and CheckReEncoded read pixels by position. The helpers share no state: each
 * returns its failure, and the caller passes on the first that is not empty.
 */
#include "properties/IcoProperty.h"

#include <algorithm>
#include <array>
#include <iomanip>
#include <optional>
#include <sstream>
#include <vector>

#include "files/Adapt.h"
#include "files/IcoCodec.h"

namespace tessaro {
namespace {

constexpr Colour kDefaultTransparent = Rgb(85, 106, 142);
constexpr int kMaxSide = 256;

std::string Hex(Colour c) {
    if (c == kNoColour) return "none";
    std::ostringstream out;
    // setw holds for the next value only, so it follows the prefix: 255 prints as 0x0000ff.
    out << "0x" << std::hex << std::setw(6) << std::setfill('0') << c;
    return out.str();
}

bool IsPixelValue(Colour c) {
    return c == kNoColour || (c >= 0 && c <= 0xFFFFFF);
}

std::string CheckPicture(const LoadedPicture& p) {
    std::ostringstream out;
    if (p.width < 1 || p.width > kMaxSide || p.height < 1 || p.height > kMaxSide) {
        out << "a bitmap entry of " << p.width << " x " << p.height << " pixels";
        return out.str();
    }
    // The range check above has ruled out negative sides, which this cast would turn into huge
    // numbers.
    if (p.pixels.size() != static_cast<std::size_t>(p.width) * p.height) {
        out << p.pixels.size() << " pixel values for " << p.width << " x " << p.height;
        return out.str();
    }
    for (std::size_t i = 0; i < p.pixels.size(); ++i)
        if (!IsPixelValue(p.pixels[i])) {
            out << "pixel " << i << " holds " << Hex(p.pixels[i]);
            return out.str();
        }
    return "";
}

// The first opaque pixel's colour, if any.
std::optional<Colour> FirstOpaque(const LoadedPicture& p) {
    // Only the corner that fits the icon is searched; a colour found further out would not reach
    // the re-encoded icon.
    const int width = std::min(p.width, kIconSize);
    const int height = std::min(p.height, kIconSize);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (p.at(x, y) != kNoColour) return p.at(x, y);
    return std::nullopt;
}

std::string CheckReEncoded(const LoadedPicture& p, Colour transparent) {
    // The same colour fills the space around a small picture and marks transparency, so that space
    // must come back as kNoColour.
    const std::vector<std::uint8_t> encoded = EncodeIco(PlaceAtOrigin(p, transparent), transparent);
    const IcoDecoding again = DecodeIco(encoded);
    std::ostringstream out;
    out << "with transparent colour " << Hex(transparent) << ", ";
    if (!again.picture) {
        out << "our own icon does not decode: " << again.error;
        return out.str();
    }
    if (again.picture->width != kIconSize || again.picture->height != kIconSize ||
        again.picture->pixels.size() != static_cast<std::size_t>(kIconPixels)) {
        out << "our own icon decodes as " << again.picture->width << " x " << again.picture->height;
        return out.str();
    }
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            // With a picture 16 pixels wide, x = 20 lies outside it and counts as transparent.
            const Colour original = x < p.width && y < p.height ? p.at(x, y) : kNoColour;
            const Colour expected = original == transparent ? kNoColour : original;
            const Colour got = again.picture->at(x, y);
            if (got != expected) {
                out << "pixel (" << x << ", " << y << ") was " << Hex(original)
                    << " and comes back " << Hex(got);
                return out.str();
            }
        }
    return "";
}

// The other images come back byte for byte, in their places, from our own icon saved with them.
std::string CheckOthersKept(const KeptImages& others) {
    // A file marked incomplete must keep no images at all, and then there is nothing more to
    // compare.
    if (others.incomplete)
        return others.entries.empty() ? "" : "images kept from an incomplete file";
    // The edited image may stand after the last kept one: with 3 entries, 0 to 3 pass and 4 fails.
    if (others.editedAt > others.entries.size()) return "the edited image placed past the end";
    const IcoDecoding again = DecodeIco(EncodeIco(Image32(kBlack), kDefaultTransparent, others));
    if (!again.picture) return "our icon with the kept images does not decode: " + again.error;
    if (again.others.incomplete || again.others.editedAt != others.editedAt ||
        again.others.entries.size() != others.entries.size())
        return "the kept images do not come back in their places";
    // The counts were found equal above, so one index serves both lists.
    for (std::size_t i = 0; i < others.entries.size(); ++i)
        if (again.others.entries[i].directory != others.entries[i].directory ||
            again.others.entries[i].bytes != others.entries[i].bytes)
            return "kept image " + std::to_string(i) + " does not come back byte for byte";
    return "";
}

}  // namespace

std::string CheckIcoRoundTrip(std::span<const std::uint8_t> file) {
    const IcoDecoding decoded = DecodeIco(file);
    const int outcomes =
        int(decoded.picture.has_value()) + int(!decoded.png.empty()) + int(!decoded.error.empty());
    // A picture together with an error counts 2, and a decoding that gives nothing counts 0; both
    // fail.
    if (outcomes != 1) return "the decoding gives " + std::to_string(outcomes) + " outcomes";
    if (std::string failure = CheckOthersKept(decoded.others); !failure.empty()) return failure;
    if (!decoded.png.empty()) {
        constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                            '\r', '\n', 0x1A, '\n'};
        // The size is tested first, so that the comparison can't read past the end of a short
        // entry.
        if (decoded.png.size() < kSignature.size() ||
            !std::equal(kSignature.begin(), kSignature.end(), decoded.png.begin()))
            return "a PNG entry without the PNG signature";
        return "";
    }
    // Only the error outcome is left here, and its message is known not to be empty.
    if (!decoded.picture) return "";
    const LoadedPicture& picture = *decoded.picture;
    if (std::string failure = CheckPicture(picture); !failure.empty()) return failure;

    std::vector<Colour> transparents = {kDefaultTransparent};
    // The second colour occurs in the picture, so at least one opaque pixel has to turn
    // transparent; it is skipped where it would only repeat the first pass.
    if (const auto first = FirstOpaque(picture); first && *first != kDefaultTransparent)
        transparents.push_back(*first);
    for (const Colour transparent : transparents)
        if (std::string failure = CheckReEncoded(picture, transparent); !failure.empty())
            return failure;
    return "";
}

}  // namespace tessaro
