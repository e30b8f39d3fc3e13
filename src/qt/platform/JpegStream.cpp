#include "platform/JpegStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

#include "files/Adapt.h"
#include "files/ByteSource.h"
#include "platform/PictureChecks.h"

namespace tessaro {
namespace {

using Outcome = JpegDecoding::Outcome;

// libjpeg reports through `mgr`; its errors and the warnings of lost data jump back to `jump`.
struct ErrorTrap {
    jpeg_error_mgr mgr;  // first member: libjpeg hands back its address
    std::jmp_buf jump;
    Outcome failure = Outcome::Invalid;
};

ErrorTrap& TrapOf(j_common_ptr info) {
    return *reinterpret_cast<ErrorTrap*>(info->err);
}

struct Decoder {
    jpeg_decompress_struct info{};  // zeroed: jpeg_destroy_decompress is safe at any point
    ErrorTrap trap{};
    LoadedPicture picture;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

extern "C" {

static void FailJpeg(j_common_ptr info) {
    ErrorTrap& trap = TrapOf(info);
    const int code = info->err->msg_code;
    if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE)
        trap.failure = Outcome::TooLarge;
    std::longjmp(trap.jump, 1);
}

// Data that ends early or is corrupt leaves rows libjpeg fills with grey: the file is damaged.
// Other warnings, such as stray bytes before a marker, leave the picture whole.
static bool LosesData(int code) {
    return code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE ||
           code == JWRN_MUST_RESYNC;
}

static void NoteJpegMessage(j_common_ptr info, int level) {
    if (level < 0 && LosesData(info->err->msg_code)) {
        const int code = info->err->msg_code;
        const bool early = code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER;
        TrapOf(info).failure = early ? Outcome::Truncated : Outcome::Invalid;
        std::longjmp(TrapOf(info).jump, 1);
    }
}

static void IgnoreJpegOutput(j_common_ptr) {}

}  // extern "C"

namespace {

// Pictures at least this wide are skipped through exactly whatever their sampling: one MCU of
// 4:2:0 (tests/qt/NarrowJpegTest.cpp holds the grid that shows where that stops being so).
constexpr int kLeastExactSkipWidth = 16;

// Pixel `x` of a decoded row of 3 (RGB) or 4 (CMYK) samples a pixel.
Colour PixelAt(const JSAMPLE* row, bool cmyk, int x) {
    if (cmyk) {
        // Adobe's inverted CMYK, which is what JPEG files carry; Qt's reader takes it so.
        const JSAMPLE* in = row + 4 * static_cast<std::size_t>(x);
        return Rgb(in[3] * in[0] / 255, in[3] * in[1] / 255, in[3] * in[2] / 255);
    }
    const JSAMPLE* in = row + 3 * static_cast<std::size_t>(x);
    return Rgb(in[0], in[1], in[2]);
}

// The scans the JPEG `file` holds, read with ordinary reads from its descriptor (a mapping would
// die with the process if the file shrank meanwhile); -1 when it cannot be read.
long long ScansOf(std::FILE* file) {
    struct stat status {};
    const int fd = fileno(file);
    if (fstat(fd, &status) != 0 || status.st_size <= 0) return -1;
    DescriptorByteSource source(fd, static_cast<std::uint64_t>(status.st_size));
    return JpegScanCount(source);
}

// The one frame that sets the jump: every object with a destructor lives in `d` or the caller.
Outcome Decode(Decoder& d, std::FILE* file, PictureUse use, const JpegLimits& limits) {
    if (setjmp(d.trap.jump)) return d.trap.failure;

    jpeg_create_decompress(&d.info);
    d.info.mem->max_memory_to_use = limits.maxMemory;
    jpeg_stdio_src(&d.info, file);
    jpeg_read_header(&d.info, TRUE);

    const int width = static_cast<int>(d.info.image_width);
    const int height = static_cast<int>(d.info.image_height);
    const long long pixels = static_cast<long long>(width) * height;
    if (pixels > limits.maxPixels) return Outcome::TooLarge;
    // libjpeg takes in every scan of such a file before its first row, a pass over the whole
    // picture each; a single-scan file stops at a second scan.
    if (jpeg_has_multiple_scans(&d.info)) {
        const long long scans = ScansOf(file);
        if (scans < 0) return Outcome::Unreadable;
        if (scans > kMaxJpegScans) return Outcome::Invalid;
        if (pixels > limits.maxMultiScanPixels || scans > limits.maxScanPixels / pixels)
            return Outcome::TooLarge;
    }
    const bool whole = use == PictureUse::Whole;
    const bool corner = use == PictureUse::IconCorner;
    if (whole && pixels * 4 > kMaxPictureBytes) return Outcome::TooLarge;
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;

    std::array<int, kIconSize> columns{};
    std::array<int, kIconSize> rows{};
    for (int i = 0; i < kIconSize; ++i) {
        columns[static_cast<std::size_t>(i)] = SampleIndex(i, width);
        rows[static_cast<std::size_t>(i)] = SampleIndex(i, height);
    }
    d.picture.width = whole ? width : kIconSize;
    d.picture.height = whole ? height : kIconSize;
    // A whole picture grows by its decoded rows: a header that promises more rows than its
    // data holds costs no more than the data.
    const std::size_t rowLength = static_cast<std::size_t>(d.picture.width);
    d.picture.pixels.reserve(rowLength * static_cast<std::size_t>(d.picture.height));
    if (!whole) d.picture.pixels.resize(kIconPixels);

    JSAMPARRAY row = (*d.info.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&d.info), JPOOL_IMAGE,
        static_cast<JDIMENSION>(width) * static_cast<JDIMENSION>(cmyk ? 4 : 3), 1);
    jpeg_start_decompress(&d.info);
    if (corner) {
        // Only the rows and columns opening keeps: the rest is never decoded.
        d.picture.width = std::min(kIconSize, width);
        d.picture.height = std::min(kIconSize, height);
        d.picture.pixels.resize(static_cast<std::size_t>(d.picture.width * d.picture.height));
        for (int y = 0; y < d.picture.height; ++y) {
            jpeg_read_scanlines(&d.info, row, 1);
            for (int x = 0; x < d.picture.width; ++x)
                d.picture.pixels[static_cast<std::size_t>(y * d.picture.width + x)] =
                    PixelAt(row[0], cmyk, x);
        }
        return Outcome::Decoded;
    }
    if (whole) {
        while (d.info.output_scanline < d.info.output_height) {
            const std::size_t y = d.info.output_scanline;
            jpeg_read_scanlines(&d.info, row, 1);
            d.picture.pixels.resize((y + 1) * rowLength);
            Colour* out = d.picture.pixels.data() + y * rowLength;
            for (int x = 0; x < width; ++x)
                out[x] = PixelAt(row[0], cmyk, x);
        }
    } else {
        // libjpeg-turbo's skipping is not exact where the chroma is subsampled vertically in
        // narrow pictures, or by other factors than 4:2:0's (some rows come out as a row above):
        // their rows are read instead, which costs little for narrow pictures and little else
        // is written so.
        bool vertical = false;
        for (int c = 0; c < d.info.num_components; ++c)
            vertical = vertical || d.info.comp_info[c].v_samp_factor < d.info.max_v_samp_factor;
        const bool usual = d.info.max_v_samp_factor == 2 && d.info.max_h_samp_factor <= 2;
        const bool exactSkip = !vertical || (usual && width >= kLeastExactSkipWidth);
        const auto skipTo = [&](JDIMENSION y) {
            if (exactSkip) {
                jpeg_skip_scanlines(&d.info, y - d.info.output_scanline);
                return;
            }
            while (d.info.output_scanline < y)
                jpeg_read_scanlines(&d.info, row, 1);
        };
        // Rows of the samples in order, a row repeated when the picture has fewer than 32.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto y = static_cast<JDIMENSION>(rows[i]);
            Colour* out = d.picture.pixels.data() + i * kIconSize;
            if (i > 0 && rows[i] == rows[i - 1]) {
                std::copy(out - kIconSize, out, out);
                continue;
            }
            if (d.info.output_scanline < y) skipTo(y);
            jpeg_read_scanlines(&d.info, row, 1);
            for (std::size_t x = 0; x < columns.size(); ++x)
                out[x] = PixelAt(row[0], cmyk, columns[x]);
        }
        // The rows below the last sample are decoded too, for the data they may lack: libjpeg
        // skips to the end without reading, so the last row is read.
        if (d.info.output_scanline < d.info.output_height) {
            if (d.info.output_scanline + 1 < d.info.output_height) skipTo(d.info.output_height - 1);
            jpeg_read_scanlines(&d.info, row, 1);
        }
    }
    jpeg_finish_decompress(&d.info);
    return Outcome::Decoded;
}

}  // namespace

JpegDecoding DecodeJpeg(int fd, PictureUse use, const JpegLimits& limits) {
    // A stream of our own over the checked descriptor: the name is never opened again, so a
    // file swapped for a pipe meanwhile cannot block the window.
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0) return {Outcome::Unreadable, {}};
    if (::lseek(own, 0, SEEK_SET) != 0) {
        ::close(own);
        return {Outcome::Unreadable, {}};
    }
    const std::unique_ptr<std::FILE, FileCloser> file(::fdopen(own, "rb"));
    if (!file) {
        ::close(own);
        return {Outcome::Unreadable, {}};
    }

    auto d = std::make_unique<Decoder>();
    d->info.err = jpeg_std_error(&d->trap.mgr);
    d->trap.mgr.error_exit = FailJpeg;
    d->trap.mgr.emit_message = NoteJpegMessage;
    d->trap.mgr.output_message = IgnoreJpegOutput;

    Outcome outcome;
    try {
        outcome = Decode(*d, file.get(), use, limits);
    } catch (const std::bad_alloc&) {
        outcome = Outcome::TooLarge;
    }
    jpeg_destroy_decompress(&d->info);

    JpegDecoding result{outcome, {}};
    if (outcome == Outcome::Decoded) result.picture = std::move(d->picture);
    return result;
}

JpegDecoding DecodeJpeg(const std::string& path, PictureUse use, const JpegLimits& limits) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {Outcome::Unreadable, {}};
    struct stat status {};
    JpegDecoding result{Outcome::Unreadable, {}};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) result = DecodeJpeg(fd, use, limits);
    ::close(fd);
    return result;
}

}  // namespace tessaro
