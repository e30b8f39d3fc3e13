#include "platform/JpegReduced.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/PictureChecks.h"

namespace tessaro {
namespace {

using Outcome = ReducedJpeg::Outcome;

// libjpeg reports through `mgr`; its errors and the end-of-file warning jump back to `jump`.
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

// The one frame that sets the jump: every object with a destructor lives in `d` or the caller.
Outcome Decode(Decoder& d, std::FILE* file) {
    if (setjmp(d.trap.jump)) return d.trap.failure;

    jpeg_create_decompress(&d.info);
    d.info.mem->max_memory_to_use = kMaxPictureBytes;
    jpeg_stdio_src(&d.info, file);
    jpeg_read_header(&d.info, TRUE);

    const int divisor =
        JpegReduction(static_cast<int>(d.info.image_width), static_cast<int>(d.info.image_height));
    // A JPEG left to Qt's reader is still read through here, at an eighth and its pixels
    // dropped, for the warnings of lost data that Qt's reader passes over.
    const bool checkOnly = divisor == 1;
    d.info.scale_num = 1;
    d.info.scale_denom = checkOnly ? 8U : static_cast<unsigned>(divisor);
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_calc_output_dimensions(&d.info);

    const int width = static_cast<int>(d.info.output_width);
    const int height = static_cast<int>(d.info.output_height);
    if (static_cast<long long>(width) * height * 4 > kMaxPictureBytes) return Outcome::TooLarge;
    if (!checkOnly) {
        d.picture.width = width;
        d.picture.height = height;
        d.picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }

    JSAMPARRAY row = (*d.info.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&d.info), JPOOL_IMAGE,
        static_cast<JDIMENSION>(width) * static_cast<JDIMENSION>(cmyk ? 4 : 3), 1);
    jpeg_start_decompress(&d.info);
    while (d.info.output_scanline < d.info.output_height) {
        const std::size_t y = d.info.output_scanline;
        jpeg_read_scanlines(&d.info, row, 1);
        if (checkOnly) continue;
        Colour* out = d.picture.pixels.data() + y * static_cast<std::size_t>(width);
        const JSAMPLE* in = row[0];
        if (cmyk) {
            // Adobe's inverted CMYK, which is what JPEG files carry; Qt's reader takes it so.
            for (int x = 0; x < width; ++x, in += 4)
                out[x] = Rgb(in[3] * in[0] / 255, in[3] * in[1] / 255, in[3] * in[2] / 255);
        } else {
            for (int x = 0; x < width; ++x, in += 3)
                out[x] = Rgb(in[0], in[1], in[2]);
        }
    }
    jpeg_finish_decompress(&d.info);
    if (checkOnly) return Outcome::NotReduced;
    return Outcome::Decoded;
}

}  // namespace

int JpegReduction(int width, int height) {
    if (static_cast<long long>(width) * height <= kReduceAbovePixels) return 1;
    for (int divisor : {8, 4, 2}) {
        if ((width + divisor - 1) / divisor >= kReducedMinSide &&
            (height + divisor - 1) / divisor >= kReducedMinSide)
            return divisor;
    }
    return 1;
}

ReducedJpeg DecodeReducedJpeg(const std::string& path) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return {Outcome::Unreadable, {}};

    auto d = std::make_unique<Decoder>();
    d->info.err = jpeg_std_error(&d->trap.mgr);
    d->trap.mgr.error_exit = FailJpeg;
    d->trap.mgr.emit_message = NoteJpegMessage;
    d->trap.mgr.output_message = IgnoreJpegOutput;

    Outcome outcome;
    try {
        outcome = Decode(*d, file.get());
    } catch (const std::bad_alloc&) {
        outcome = Outcome::TooLarge;
    }
    jpeg_destroy_decompress(&d->info);

    ReducedJpeg result{outcome, {}};
    if (outcome == Outcome::Decoded) result.picture = std::move(d->picture);
    return result;
}

}  // namespace tessaro
