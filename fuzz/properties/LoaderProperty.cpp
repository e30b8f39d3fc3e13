/*
 * Loads one file from disk for up to three uses and returns the first broken promise as text. The
 * whole picture is loaded first because it sets what the other two owe: if it fails, the samples'
 * error is compared with its error and the corner is not read. If it loads, the samples and the
 * corner must load as well and give the same icon pixels. Each load is checked by itself before it
 * is compared.
 */
#include "properties/LoaderProperty.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "files/Adapt.h"
#include "files/IcoCodec.h"
#include "platform/PictureChecks.h"
#include "platform/PictureLoader.h"

namespace tessaro {
namespace {

constexpr Colour kTransparent = Rgb(85, 106, 142);
constexpr long long kMaxIcoSide = 256;
// These two texts are compared with the loader's errors character by character, so they must stay
// equal to the loader's wording.
const std::string kTooLargeMessage = "L'immagine è troppo grande.";
const std::string kIconTooLargeMessage = "L'icona è troppo grande: il massimo è 256 x 256 pixel.";

bool IsPixelValue(Colour c) {
    return c == kNoColour || (c >= 0 && c <= 0xFFFFFF);
}

// The first value of `pixels` that is no pixel value, as text; "" when there is none.
template <typename Pixels>
std::string BadValue(const Pixels& pixels, const char* where) {
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (!IsPixelValue(pixels[i])) {
            std::ostringstream out;
            out << where << " pixel " << i << " holds " << pixels[i];
            return out.str();
        }
    return "";
}

// A file shorter than `bytes` gives just the bytes it has, and one that cannot be opened gives an
// empty vector.
std::vector<std::uint8_t> Head(const std::string& path, std::size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> head(bytes);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(bytes));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

// What CheckPictureFile promises of one load; within 256 x 256 when the file is an `icon`.
std::string CheckLoad(const PictureLoad& load, bool icon) {
    // Exactly one of picture and error must be present. A failure with a message ends the check
    // here, with nothing left to measure.
    if (!load.picture) return load.error.empty() ? "a failure without a message" : "";
    if (!load.error.empty()) return "a picture with the error " + load.error;

    const LoadedPicture& picture = *load.picture;
    const long long width = picture.width;
    const long long height = picture.height;
    std::ostringstream size;
    size << width << " x " << height << " pixels";
    if (width < 1 || height < 1) return "a picture of " + size.str();
    if (width * height * 4 > kMaxPictureBytes) return "a picture beyond the limit: " + size.str();
    if (icon && (width > kMaxIcoSide || height > kMaxIcoSide)) return "an icon of " + size.str();
    // The count is settled before the pixels are read below and before the picture is placed and
    // stretched.
    if (picture.pixels.size() != static_cast<std::size_t>(width * height))
        return std::to_string(picture.pixels.size()) + " pixel values for " + size.str();
    if (std::string bad = BadValue(picture.pixels, "loaded"); !bad.empty()) return bad;
    // The loaded values may be good while the conversion makes a bad one, so both converted icons
    // are scanned too; `where` tells the three apart in the message.
    if (std::string bad = BadValue(PlaceAtOrigin(picture, kTransparent).pixels(), "opened");
        !bad.empty())
        return bad;
    return BadValue(StretchToIcon(picture, kTransparent).pixels(), "adapted");
}

}  // namespace

std::string CheckPictureFile(const std::string& path) {
    const PictureLoad whole = LoadPictureFile(path, PictureUse::Whole);
    // Six bytes are the length of an ICO file header. The 256 x 256 bound is applied to this load
    // alone; the samples and the corner are checked without it.
    if (std::string bad = CheckLoad(whole, LooksLikeIco(Head(path, 6))); !bad.empty()) return bad;
    const PictureLoad samples = LoadPictureFile(path, PictureUse::IconSamples);
    if (std::string bad = CheckLoad(samples, false); !bad.empty()) return "samples: " + bad;
    if (!whole.picture) {
        // Only a picture too large to decode whole may still give its samples, or fail otherwise;
        // so may a PNG picture larger than any icon, which is read whole as an icon's entry.
        if (samples.error != whole.error && whole.error != kTooLargeMessage &&
            whole.error != kIconTooLargeMessage)
            return "samples fail with " + samples.error + " where the whole fails with " +
                   whole.error;
        return "";
    }
    if (!samples.picture) return "no samples where the whole loads: " + samples.error;
    // Both pictures are stretched over the same transparent colour, so a difference comes from the
    // pictures.
    if (StretchToIcon(*samples.picture, kTransparent).pixels() !=
        StretchToIcon(*whole.picture, kTransparent).pixels())
        return "the samples adapt to another icon than the whole picture";
    const PictureLoad corner = LoadPictureFile(path, PictureUse::IconCorner);
    if (std::string bad = CheckLoad(corner, false); !bad.empty()) return "corner: " + bad;
    if (!corner.picture) return "no corner where the whole loads: " + corner.error;
    if (PlaceAtOrigin(*corner.picture, kTransparent).pixels() !=
        PlaceAtOrigin(*whole.picture, kTransparent).pixels())
        return "the corner opens as another icon than the whole picture";
    return "";
}

}  // namespace tessaro
