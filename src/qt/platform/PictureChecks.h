#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tessaro {

// Pictures beyond this many bytes at 4 bytes a pixel are refused: Qt's readers refuse them
// above their allocation limit of 128 MB, and the large-JPEG path and the GIF reader keep to
// the same.
inline constexpr long long kMaxPictureBytes = 128LL * 1024 * 1024;

// JPEGs of more scans than this are refused as damaged before anything is decoded: each scan
// of a progressive JPEG passes over the whole picture again, a few milliseconds each.
inline constexpr long long kMaxJpegScans = 500;

struct PixelSize {
    long long width = 0;
    long long height = 0;
};

// The readers a picture file goes to, told by its first bytes, whatever its name: BMP, GIF and
// JPEG pictures; icon and cursor files; a file that is one PNG picture, as an icon.
enum class PictureKind { Bmp, Gif, Jpeg, Icon, Png, Unknown };

// The kind of the file that starts with `head`; `kKindBytes` bytes tell every kind.
inline constexpr std::size_t kKindBytes = 8;
PictureKind KindOfPicture(std::span<const std::uint8_t> head);

// The size a BMP file declares, before anything is decoded. Qt's BMP reader reports no size
// at all for some headers it then refuses. std::nullopt for other files and for headers too
// short to tell.
std::optional<PixelSize> DeclaredSize(std::span<const std::uint8_t> file);

// False when a JPEG or BMP file stops before the data of its picture ends: a JPEG before the
// end marker after its scans, an uncompressed BMP within its rows. Qt's readers accept such
// files and fill the rest; other files give true.
bool HoldsWholePicture(std::span<const std::uint8_t> file);

// The scans (start-of-scan markers) a JPEG file holds before its end marker, or before it ends;
// 0 for other files.
long long JpegScanCount(std::span<const std::uint8_t> file);

}  // namespace tessaro
