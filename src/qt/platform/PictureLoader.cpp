#include "platform/PictureLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <span>
#include <utility>

#include "files/Adapt.h"
#include "files/BmpReader.h"
#include "files/ByteSource.h"
#include "files/GifReader.h"
#include "files/IcoCodec.h"
#include "files/PngFacts.h"
#include "files/ReadMessages.h"
#include "platform/JpegStream.h"
#include "platform/PictureChecks.h"

namespace tessaro {
namespace {

// No picture file the loader accepts comes near this; the JPEG, BMP and GIF paths read their
// files in pieces and are not bound by it.
constexpr qint64 kMaxFileBytes = 2 * kMaxPictureBytes;

PictureLoad Failure(const std::string& error) {
    return {std::nullopt, error, {}};
}

PictureLoad Loaded(LoadedPicture picture) {
    return {std::move(picture), "", {}};
}

std::span<const std::uint8_t> BytesOf(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            static_cast<std::size_t>(data.size())};
}

// Alpha decides as `AlphaPixel` says.
LoadedPicture FromImage(const QImage& decoded) {
    const bool direct = decoded.format() == QImage::Format_ARGB32 ||
                        decoded.format() == QImage::Format_RGB32;  // RGB32 has alpha 255
    const QImage image = direct ? decoded : decoded.convertToFormat(QImage::Format_ARGB32);
    LoadedPicture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) *
                           static_cast<std::size_t>(picture.height));
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            picture.pixels.push_back(
                AlphaPixel(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), qAlpha(row[x])));
    }
    return picture;
}

// False when the image data of `png` inflates to more than its IHDR declares and
// kPngInflatePadding bytes: libpng would inflate every byte of it, however many, before it
// gives the picture. Inflation stops one buffer past that. A stream damaged otherwise is left
// to Qt.
bool InflatesWithinItsSize(std::span<const std::uint8_t> png) {
    const std::uint64_t declared = PngDeclaredRowBytes(png);
    if (declared == 0) return true;  // Qt refuses what no size can be told of
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    std::array<Bytef, 64 * 1024> scratch;
    std::uint64_t inflated = 0;
    bool within = true;
    bool ended = false;
    // Chunks after the signature: length, type, data, CRC.
    for (std::size_t at = kPngSignature.size(); !ended && within && at + 12 <= png.size();) {
        const std::uint32_t length = PngWord(png, at);
        if (length > png.size() - at - 12) break;
        const bool idat =
            png[at + 4] == 'I' && png[at + 5] == 'D' && png[at + 6] == 'A' && png[at + 7] == 'T';
        if (png[at + 4] == 'I' && png[at + 5] == 'E' && png[at + 6] == 'N' && png[at + 7] == 'D')
            break;
        if (idat) {
            stream.next_in = const_cast<Bytef*>(png.data() + at + 8);
            stream.avail_in = length;
            while (stream.avail_in > 0 && within) {
                stream.next_out = scratch.data();
                stream.avail_out = scratch.size();
                const int result = inflate(&stream, Z_NO_FLUSH);
                inflated += scratch.size() - stream.avail_out;
                within = inflated <= declared + kPngInflatePadding;
                if (result == Z_STREAM_END || (result != Z_OK && result != Z_BUF_ERROR)) {
                    ended = true;
                    break;
                }
            }
        }
        at += std::size_t{length} + 12;
    }
    inflateEnd(&stream);
    return within;
}

// An icon file's entry, or a PNG file read as an icon's PNG entry.
PictureLoad LoadIcon(IcoDecoding icon) {
    PictureLoad load;
    if (icon.picture) {
        load = Loaded(std::move(*icon.picture));
    } else if (!icon.png.empty()) {
        if (!InflatesWithinItsSize(icon.png)) return Failure(kPictureTooLarge);
        const QImage image =
            QImage::fromData(icon.png.data(), static_cast<int>(icon.png.size()), "PNG");
        if (image.isNull()) return Failure(kFileDamaged);
        load = Loaded(FromImage(image));
    } else {
        return Failure(icon.error.empty() ? kFileDamaged : icon.error.c_str());
    }
    load.others = std::move(icon.others);
    return load;
}

// A PNG file adapted: a picture of any size within kMaxPictureBytes, given as the icon's
// samples; alpha decides as `AlphaPixel` says.
PictureLoad LoadPngPicture(std::span<const std::uint8_t> png) {
    if (!HasPngHeader(png)) return Failure(kFileDamaged);
    const std::uint32_t width = PngWord(png, kPngWidthAt);
    const std::uint32_t height = PngWord(png, kPngHeightAt);
    if (width == 0 || height == 0) return Failure(kFileDamaged);
    if (width > kMaxPictureBytes / 4 / height) return Failure(kPictureTooLarge);
    if (!InflatesWithinItsSize(png)) return Failure(kPictureTooLarge);
    QImage image = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
    if (image.isNull()) return Failure(kFileDamaged);
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    LoadedPicture samples;
    samples.width = samples.height = kIconSize;
    samples.pixels.reserve(kIconPixels);
    for (int y = 0; y < kIconSize; ++y) {
        const QRgb* row =
            reinterpret_cast<const QRgb*>(image.constScanLine(SampleIndex(y, image.height())));
        for (int x = 0; x < kIconSize; ++x) {
            const QRgb p = row[SampleIndex(x, image.width())];
            samples.pixels.push_back(AlphaPixel(qRed(p), qGreen(p), qBlue(p), qAlpha(p)));
        }
    }
    return Loaded(std::move(samples));
}

PictureLoad LoadGif(ByteSource& file, PictureUse use) {
    GifDecoding gif = DecodeGif(file, use, kMaxPictureBytes / 4);
    switch (gif.outcome) {
        case GifDecoding::Outcome::Decoded:
            return Loaded(std::move(gif.picture));
        case GifDecoding::Outcome::TooLarge:
            return Failure(kPictureTooLarge);
        case GifDecoding::Outcome::Unreadable:
            return Failure(kFileUnreadable);
        default:
            return Failure(kFileDamaged);
    }
}

// Closes its descriptor when it goes.
struct FileDescriptor {
    int fd;
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Exactly `size` bytes from the start of `fd` into `out`; false when the file gives fewer or
// more.
bool ReadWhole(int fd, qint64 size, QByteArray& out) {
    out.resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(fd, out.data() + done, static_cast<std::size_t>(size - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    char extra;
    return ::pread(fd, &extra, 1, size) == 0;
}

PictureLoad FromJpeg(JpegDecoding jpeg) {
    switch (jpeg.outcome) {
        case JpegDecoding::Outcome::Decoded:
            return Loaded(std::move(jpeg.picture));
        case JpegDecoding::Outcome::Unreadable:
            return Failure(kFileUnreadable);
        case JpegDecoding::Outcome::TooLarge:
            return Failure(kPictureTooLarge);
        default:
            return Failure(kFileDamaged);
    }
}

}  // namespace

PictureLoad LoadPictureFile(const std::string& path, PictureUse use) {
    // By the name's own bytes, whatever their encoding: a decoded name may lose them.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return Failure(errno == ENOENT || errno == ENOTDIR ? kFileMissing : kFileUnreadable);
    if (!S_ISREG(status.st_mode)) return Failure(kFileUnreadable);  // a folder, a pipe, a device
    const FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return Failure(kFileUnreadable);
    const qint64 size = status.st_size;
    if (size == 0) return Failure(kFileEmpty);

    std::uint8_t head[kKindBytes] = {};
    const ssize_t headBytes = ::pread(file.fd, head, sizeof head, 0);
    if (headBytes <= 0) return Failure(kFileUnreadable);
    const PictureKind kind = KindOfPicture({head, static_cast<std::size_t>(headBytes)});
    if (kind == PictureKind::Unknown) return Failure(kNotAPicture);
    if (kind == PictureKind::Jpeg) return FromJpeg(DecodeJpeg(file.fd, use));
    if (kind == PictureKind::Bmp) {  // read where its rows lie, of any file size
        DescriptorByteSource source(file.fd, static_cast<std::uint64_t>(size));
        return ReadBmp(source, use, kMaxPictureBytes);
    }
    if (kind == PictureKind::Gif) {  // read in order, a buffer at a time, of any file size
        DescriptorByteSource source(file.fd, static_cast<std::uint64_t>(size));
        return LoadGif(source, use);
    }
    if (size > kMaxFileBytes) return Failure(kPictureTooLarge);
    QByteArray bytes;
    if (!ReadWhole(file.fd, size, bytes)) return Failure(kFileUnreadable);
    switch (kind) {
        case PictureKind::Icon:
            return LoadIcon(DecodeIco(BytesOf(bytes)));
        case PictureKind::Png:
            // Opened, a PNG file is an icon's one entry; adapted, a picture like the others.
            if (use == PictureUse::IconSamples) return LoadPngPicture(BytesOf(bytes));
            return LoadIcon(DecodePngIcon(BytesOf(bytes)));
        default:  // JPEGs, BMPs and GIFs are read above, from the file
            return Failure(kNotAPicture);
    }
}

}  // namespace tessaro
