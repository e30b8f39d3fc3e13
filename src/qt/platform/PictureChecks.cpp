#include "platform/PictureChecks.h"

#include <cstddef>
#include <cstring>

#include "files/GifReader.h"
#include "files/IcoCodec.h"
#include "files/LittleEndian.h"

namespace tessaro {
namespace {

using Bytes = std::span<const std::uint8_t>;

bool StartsWith(Bytes f, const char* magic) {
    const std::size_t length = std::strlen(magic);
    return f.size() >= length && std::memcmp(f.data(), magic, length) == 0;
}

bool IsJpeg(Bytes f) {
    return f.size() >= 3 && f[0] == 0xFF && f[1] == 0xD8 && f[2] == 0xFF;
}

bool IsRestartOrStuffing(std::uint8_t afterFF) {
    return afterFF == 0x00 || (afterFF >= 0xD0 && afterFF <= 0xD7);
}

struct JpegWalk {
    bool whole = false;   // the end marker comes before the file ends
    long long scans = 0;  // scan headers before the end marker, or before the file ends
};

// Walks the segments from the start marker on; entropy-coded data after each scan header runs
// to the next marker.
JpegWalk WalkJpeg(Bytes f) {
    JpegWalk walk;
    const std::size_t n = f.size();
    std::size_t pos = 2;
    for (;;) {
        while (pos < n && f[pos] != 0xFF)  // stray bytes, which libjpeg skips too
            ++pos;
        while (pos < n && f[pos] == 0xFF)  // fill bytes before a marker
            ++pos;
        if (pos >= n) return walk;
        const std::uint8_t marker = f[pos++];
        if (marker == 0xD9) {
            walk.whole = true;
            return walk;
        }
        if (marker == 0x01 || IsRestartOrStuffing(marker)) continue;
        if (pos + 2 > n) return walk;
        const std::size_t length = (static_cast<std::size_t>(f[pos]) << 8) | f[pos + 1];
        if (length < 2) return walk;
        pos += length;
        if (pos > n) return walk;
        if (marker == 0xDA) {
            ++walk.scans;
            while (pos + 1 < n && !(f[pos] == 0xFF && !IsRestartOrStuffing(f[pos + 1])))
                ++pos;
            if (pos + 1 >= n) return walk;
        }
    }
}

// Uncompressed rows (plain or bit fields) must all be there; run-length and embedded JPEG or
// PNG data are left to Qt's reader.
bool BmpWhole(Bytes f) {
    const std::size_t n = f.size();
    if (n < 26) return false;
    const std::uint32_t offset = get32(f, 10);
    const std::uint32_t header = get32(f, 14);
    long long width = 0;
    long long height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    if (header == 12) {
        width = get16(f, 18);
        height = get16(f, 20);
        bitCount = get16(f, 24);
    } else {
        if (n < 34) return false;
        width = getSigned32(f, 18);
        height = getSigned32(f, 22);
        bitCount = get16(f, 28);
        compression = get32(f, 30);
    }
    if (compression != 0 && compression != 3 && compression != 6) return true;
    if (width <= 0 || bitCount == 0) return true;
    if (offset > n) return false;
    const unsigned long long stride =
        (static_cast<unsigned long long>(width) * bitCount + 31) / 32 * 4;
    const unsigned long long rows = height < 0 ? -height : height;
    return rows <= (n - offset) / stride;
}

}  // namespace

std::optional<PixelSize> DeclaredSize(Bytes file) {
    if (StartsWith(file, "BM") && file.size() >= 26) {
        if (get32(file, 14) == 12) return PixelSize{get16(file, 18), get16(file, 20)};
        const long long height = getSigned32(file, 22);
        return PixelSize{getSigned32(file, 18), height < 0 ? -height : height};
    }
    return std::nullopt;
}

PictureKind KindOfPicture(Bytes head) {
    if (IsJpeg(head)) return PictureKind::Jpeg;
    if (LooksLikeGif(head)) return PictureKind::Gif;
    if (StartsWith(head, "BM")) return PictureKind::Bmp;
    if (LooksLikeIco(head)) return PictureKind::Icon;
    if (StartsWith(head, "\x89PNG\r\n\x1a\n")) return PictureKind::Png;
    return PictureKind::Unknown;
}

long long JpegScanCount(Bytes file) {
    return IsJpeg(file) ? WalkJpeg(file).scans : 0;
}

bool HoldsWholePicture(Bytes file) {
    if (IsJpeg(file)) return WalkJpeg(file).whole;
    if (StartsWith(file, "BM")) return BmpWhole(file);
    return true;
}

}  // namespace tessaro
