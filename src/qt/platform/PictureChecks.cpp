#include "platform/PictureChecks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "files/ByteSource.h"
#include "files/GifReader.h"
#include "files/IcoCodec.h"
#include "files/PngFacts.h"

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

// A file's bytes one at a time through a window of 64 KB read from a ByteSource; past the end,
// or where the file cannot be read, it ends.
class Cursor {
  public:
    explicit Cursor(ByteSource& file) : m_file(file), m_size(file.size()) {}
    // The bytes there are; it shrinks to where a read first fails.
    std::size_t size() const { return static_cast<std::size_t>(m_size); }
    // The byte at `at`, which lies below size().
    std::uint8_t operator[](std::size_t at) {
        if (at < m_start || at >= m_start + m_window.size()) {
            m_start = at;
            // A file cut short after its size was taken fails a read past its new end: smaller
            // reads find where it ends.
            std::size_t length =
                static_cast<std::size_t>(std::min<std::uint64_t>(m_size - at, kWindow));
            m_window.resize(length);
            while (!m_file.read(m_start, m_window)) {
                if (length == 1) {
                    m_window.clear();
                    m_size = at;  // the file ends here for the walk
                    return 0;
                }
                length /= 2;
                m_window.resize(length);
            }
        }
        return m_window[at - m_start];
    }

  private:
    static constexpr std::size_t kWindow = 64 * 1024;
    ByteSource& m_file;
    std::uint64_t m_size;
    std::uint64_t m_start = 0;
    std::vector<std::uint8_t> m_window;
};

// Walks the segments from the start marker on; entropy-coded data after each scan header runs
// to the next marker. A file that cannot be read further ends the walk there.
JpegWalk WalkJpeg(Cursor& f) {
    JpegWalk walk;
    std::size_t pos = 2;
    for (;;) {
        while (pos < f.size() && f[pos] != 0xFF)  // stray bytes, which libjpeg skips too
            ++pos;
        while (pos < f.size() && f[pos] == 0xFF)  // fill bytes before a marker
            ++pos;
        if (pos >= f.size()) return walk;
        const std::uint8_t marker = f[pos++];
        if (marker == 0xD9) return walk;
        if (marker == 0x01 || IsRestartOrStuffing(marker)) continue;
        if (pos + 2 > f.size()) return walk;
        const std::size_t length = (static_cast<std::size_t>(f[pos]) << 8) | f[pos + 1];
        if (length < 2) return walk;
        pos += length;
        if (pos > f.size()) return walk;
        if (marker == 0xDA) {
            ++walk.scans;
            while (pos + 1 < f.size() && !(f[pos] == 0xFF && !IsRestartOrStuffing(f[pos + 1])))
                ++pos;
            if (pos + 1 >= f.size()) return walk;
        }
    }
}

}  // namespace

PictureKind KindOfPicture(Bytes head) {
    if (IsJpeg(head)) return PictureKind::Jpeg;
    if (LooksLikeGif(head)) return PictureKind::Gif;
    if (StartsWith(head, "BM")) return PictureKind::Bmp;
    if (LooksLikeIco(head)) return PictureKind::Icon;
    if (IsPng(head)) return PictureKind::Png;
    return PictureKind::Unknown;
}

long long JpegScanCount(Bytes file) {
    MemoryByteSource source(file);
    return JpegScanCount(source);
}

long long JpegScanCount(ByteSource& file) {
    std::uint8_t head[3] = {};
    if (file.size() < 3 || !file.read(0, head) || !IsJpeg(head)) return 0;
    Cursor cursor(file);
    return WalkJpeg(cursor).scans;
}

}  // namespace tessaro
