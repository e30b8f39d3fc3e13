#include "platform/PictureLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cerrno>
#include <cstdint>
#include <span>
#include <utility>

#include "files/IcoCodec.h"
#include "platform/JpegReduced.h"
#include "platform/PictureChecks.h"

namespace tessaro {
namespace {

constexpr const char* kMissing = "Il file non esiste.";
constexpr const char* kUnreadable = "Impossibile leggere il file.";
constexpr const char* kEmpty = "Il file è vuoto.";
constexpr const char* kNotAPicture = "Il file non contiene un'immagine valida.";
constexpr const char* kDamaged = "Il file è danneggiato o incompleto.";
constexpr const char* kTooLarge = "L'immagine è troppo grande.";

// No picture file the loader accepts comes near this; the large-JPEG path reads its file
// in pieces and is not bound by it.
constexpr qint64 kMaxFileBytes = 2 * kMaxPictureBytes;

PictureLoad Failure(const char* error) {
    return {std::nullopt, error};
}

PictureLoad Loaded(LoadedPicture picture) {
    return {std::move(picture), ""};
}

std::span<const std::uint8_t> BytesOf(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            static_cast<std::size_t>(data.size())};
}

// Divides rather than multiplies: a header may declare sides whose product overflows.
bool TooLarge(long long width, long long height) {
    return width > 0 && height > 0 && width > kMaxPictureBytes / 4 / height;
}

// Alpha 0 leaves the pixel transparent whatever colour it carries; any other alpha keeps the
// colour as it is, unblended.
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
                qAlpha(row[x]) == 0 ? kNoColour : Rgb(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
    }
    return picture;
}

PictureLoad LoadIcon(const QByteArray& file) {
    IcoDecoding icon = DecodeIco(BytesOf(file));
    if (icon.picture) return Loaded(std::move(*icon.picture));
    if (!icon.png.empty()) {
        const QImage image = QImage::fromData(icon.png.data(), static_cast<int>(icon.png.size()));
        if (image.isNull()) return Failure(kDamaged);
        return Loaded(FromImage(image));
    }
    return {std::nullopt, icon.error.empty() ? kDamaged : icon.error};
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

PictureLoad FromReducedJpeg(ReducedJpeg jpeg) {
    switch (jpeg.outcome) {
        case ReducedJpeg::Outcome::Decoded:
            return Loaded(std::move(jpeg.picture));
        case ReducedJpeg::Outcome::Unreadable:
            return Failure(kUnreadable);
        case ReducedJpeg::Outcome::TooLarge:
            return Failure(kTooLarge);
        default:
            return Failure(kDamaged);
    }
}

// Qt's reader, told nothing of the file's name. The declared size is checked before anything
// is decoded, and the file's completeness too, as the readers fill in what is missing.
PictureLoad LoadWithQt(QByteArray file) {
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const auto declared = DeclaredSize(BytesOf(file));
    if (declared && TooLarge(declared->width, declared->height)) return Failure(kTooLarge);
    if (!reader.canRead())
        return Failure(reader.error() == QImageReader::UnsupportedFormatError ? kNotAPicture
                                                                              : kDamaged);
    const QSize size = reader.size();
    if (TooLarge(size.width(), size.height())) return Failure(kTooLarge);
    if (!HoldsWholePicture(BytesOf(file))) return Failure(kDamaged);

    QImage image = reader.read();
    buffer.close();
    file = QByteArray();
    if (image.isNull()) return Failure(kDamaged);
    return Loaded(FromImage(image));
}

}  // namespace

PictureLoad LoadPictureFile(const std::string& path) {
    // By the name's own bytes, whatever their encoding: a decoded name may lose them.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return Failure(errno == ENOENT || errno == ENOTDIR ? kMissing : kUnreadable);
    if (!S_ISREG(status.st_mode)) return Failure(kUnreadable);  // a folder, a pipe, a device
    const FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return Failure(kUnreadable);
    const qint64 size = status.st_size;
    if (size == 0) return Failure(kEmpty);

    std::uint8_t head[3] = {};
    if (::pread(file.fd, head, sizeof head, 0) <= 0) return Failure(kUnreadable);
    if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
        ReducedJpeg reduced = DecodeReducedJpeg(path);
        if (reduced.outcome != ReducedJpeg::Outcome::NotReduced)
            return FromReducedJpeg(std::move(reduced));
    }
    if (size > kMaxFileBytes) return Failure(kTooLarge);
    QByteArray bytes;
    if (!ReadWhole(file.fd, size, bytes)) return Failure(kUnreadable);
    if (LooksLikeIco(BytesOf(bytes))) return LoadIcon(bytes);
    return LoadWithQt(std::move(bytes));
}

}  // namespace tessaro
