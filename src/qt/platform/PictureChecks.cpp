#include "platform/PictureChecks.h"

#include <cstddef>
#include <cstring>

#include "files/GifReader.h"
#include "files/IcoCodec.h"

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
        if (marker == 0xD9) return walk;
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

}  // namespace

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

}  // namespace tessaro
