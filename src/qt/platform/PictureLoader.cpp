#include "platform/PictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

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
    const QString name = QFile::decodeName(path.c_str());
    const QFileInfo info(name);
    if (!info.exists()) return Failure(kMissing);
    if (!info.isFile()) return Failure(kUnreadable);  // a folder, a pipe, a device
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return Failure(kUnreadable);
    if (file.size() == 0) return Failure(kEmpty);

    const QByteArray head = file.peek(16);
    if (head.isEmpty()) return Failure(kUnreadable);
    if (head.startsWith("\xFF\xD8\xFF")) {
        // Mapped, not read: a JPEG decoded reduced may pass the size read whole.
        const uchar* mapped = file.map(0, file.size());
        if (!mapped) return Failure(kUnreadable);
        const long long scans = JpegScanCount({mapped, static_cast<std::size_t>(file.size())});
        file.unmap(const_cast<uchar*>(mapped));
        if (scans > kMaxJpegScans) return Failure(kDamaged);
        ReducedJpeg reduced = DecodeReducedJpeg(path);
        if (reduced.outcome != ReducedJpeg::Outcome::NotReduced)
            return FromReducedJpeg(std::move(reduced));
    }
    if (file.size() > kMaxFileBytes) return Failure(kTooLarge);
    QByteArray bytes = file.readAll();
    if (bytes.size() != file.size()) return Failure(kUnreadable);
    file.close();
    if (LooksLikeIco(BytesOf(bytes))) return LoadIcon(bytes);
    return LoadWithQt(std::move(bytes));
}

}  // namespace tessaro
