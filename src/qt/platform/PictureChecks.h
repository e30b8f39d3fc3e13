#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessaro {

class ByteSource;

// Pictures read whole beyond this many bytes at 4 bytes a pixel are refused (Qt's readers'
// allocation limit, which our readers keep to): 128 MB.
inline constexpr long long kMaxPictureBytes = 128LL * 1024 * 1024;

// JPEGs of more scans than this are refused as damaged before anything is decoded: each scan
// of a progressive JPEG passes over the whole picture again, a few milliseconds each.
inline constexpr long long kMaxJpegScans = 500;

// The readers a picture file goes to, told by its first bytes, whatever its name: BMP, GIF and
// JPEG pictures; icon and cursor files; a file that is one PNG picture, as an icon.
enum class PictureKind { Bmp, Gif, Jpeg, Icon, Png, Unknown };

// The kind of the file that starts with `head`; `kKindBytes` bytes tell every kind.
inline constexpr std::size_t kKindBytes = 8;
PictureKind KindOfPicture(std::span<const std::uint8_t> head);

// The scans (start-of-scan markers) a JPEG file holds before its end marker, or before it ends;
// 0 for other files.
long long JpegScanCount(std::span<const std::uint8_t> file);
// The same, read from `file` in pieces.
long long JpegScanCount(ByteSource& file);

}  // namespace tessaro
