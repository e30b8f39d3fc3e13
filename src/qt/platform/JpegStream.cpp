#include "platform/JpegStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// The scans the JPEG open at `fd` holds, read with ordinary reads from its descriptor (a mapping
// would die with the process if the file shrank meanwhile); -1 when it cannot be read.
long long ScansOf(int fd) {
    struct stat status {};
    if (fstat(fd, &status) != 0 || status.st_size <= 0) return -1;
    DescriptorByteSource source(fd, static_cast<std::uint64_t>(status.st_size));
    return JpegScanCount(source);
}

// Follows the segments of a JPEG as its bytes are handed to libjpeg, to find where the
// entropy-coded data of a scan ends: at the first marker that is not a restart marker.
class SegmentWalk {
  public:
    struct Taken {
        std::size_t bytes;  // that may be handed on now
        bool scanEnd;       // those are followed by the marker ending an arithmetic scan's data
    };
    // Of the `count` bytes at `bytes`, the next in the file: how many may be handed on before a
    // run of 0xFF in a scan's data, which only what follows tells a marker from data. A run that
    // fills the bytes is taken whole. `bytes` is not kept.
    Taken take(const std::uint8_t* bytes, std::size_t count);

  private:
    enum class State { Seek, Code, Length1, Length2, Payload, Data, DataFF };
    State m_state = State::Seek;
    std::uint8_t m_code = 0;
    unsigned m_length = 0;
    std::size_t m_left = 0;  // of the segment's payload
    bool m_arithmetic = false;
};

bool IsFrameHeader(std::uint8_t code) {
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

bool StandsAlone(std::uint8_t code) {
    return code == 0x01 || (code >= JPEG_RST0 && code <= JPEG_EOI);
}

SegmentWalk::Taken SegmentWalk::take(const std::uint8_t* bytes, std::size_t count) {
    std::size_t i = 0;
    std::size_t run = count;  // where the run of 0xFF being read started, when in these bytes
    while (i < count) {
        switch (m_state) {
            case State::Seek:
            case State::Data: {
                const auto* ff =
                    static_cast<const std::uint8_t*>(std::memchr(bytes + i, 0xFF, count - i));
                if (!ff) return {count, false};
                i = static_cast<std::size_t>(ff - bytes);
                run = i++;
                m_state = m_state == State::Seek ? State::Code : State::DataFF;
                break;
            }
            case State::Code: {
                const std::uint8_t code = bytes[i++];
                if (code == 0xFF) break;
                m_code = code;
                m_state = code == 0x00 || StandsAlone(code) ? State::Seek : State::Length1;
                break;
            }
            case State::Length1:
                m_length = static_cast<unsigned>(bytes[i++]) << 8;
                m_state = State::Length2;
                break;
            case State::Length2:
                m_length |= bytes[i++];
                m_left = m_length > 2 ? m_length - 2 : 0;
                if (IsFrameHeader(m_code)) m_arithmetic = m_code >= 0xC9;
                m_state = m_left > 0 ? State::Payload : State::Seek;
                break;
            case State::Payload: {
                const std::size_t part = std::min(m_left, count - i);
                i += part;
                m_left -= part;
                if (m_left == 0) m_state = m_code == 0xDA ? State::Data : State::Seek;
                break;
            }
            case State::DataFF: {
                const std::uint8_t code = bytes[i];
                if (code == 0xFF) {
                    ++i;
                    break;
                }
                if (code == 0x00 || (code >= JPEG_RST0 && code < JPEG_RST0 + 8)) {
                    ++i;
                    m_state = State::Data;
                    break;
                }
                // A marker ends the scan's data; it is read again as a marker.
                m_state = State::Seek;
                if (m_arithmetic && run < count) return {run, true};
                m_state = State::Code;
                break;
            }
        }
    }
    // A run of 0xFF at the end is handed on once what follows it is read, unless it is all.
    if (m_state == State::DataFF && run > 0 && run < count) {
        m_state = State::Data;
        return {run, false};
    }
    return {count, false};
}

// Hands libjpeg the file's bytes, read from the descriptor with ordinary reads. An arithmetic
// decoder takes what lies past a scan's data as zeros, as its encoder leaves out the zero bytes
// that end a scan, so the data a file cut short lacks goes unnoticed. This source hands those
// zeros itself, before the marker ending an arithmetic scan's data, and counts them: a scan that
// takes more than any whole one leaves out lacks data.
struct FileSource {
    jpeg_source_mgr mgr{};  // first member: libjpeg hands back its address
    int fd = -1;
    std::uint64_t offset = 0;  // in the file, of the bytes read next
    SegmentWalk walk;
    bool atScanEnd = false;     // those bytes are the marker ending an arithmetic scan's data
    bool padding = false;       // zeros are handed before it
    std::uint64_t zeros = 0;    // how many so far
    JDIMENSION paddedFrom = 0;  // the row of MCUs the scan was in at the first
    // libjpeg's own size: its Huffman decoder reports bad codes only where a buffer holds
    // less than some 512 bytes a block of data, which a larger one would hide.
    std::array<JOCTET, 4096> buffer{};
};

// The zeros a scan may take past its data by the row of MCUs it is in. A whole scan leaves out
// at most a few bits a block, even for a picture made of one block repeated, where the bits
// that refine or sign its coefficients are the same in every block; a photo cut short takes
// bytes a block.
std::uint64_t ZerosAllowed(j_decompress_ptr info, JDIMENSION paddedFrom) {
    std::uint64_t blocksPerRow = static_cast<std::uint64_t>(info->MCUs_per_row) *
                                 static_cast<std::uint64_t>(info->blocks_in_MCU);
    if (info->comps_in_scan == 1)
        blocksPerRow *= static_cast<std::uint64_t>(info->cur_comp_info[0]->v_samp_factor);
    const std::uint64_t rows =
        info->input_iMCU_row - std::min(paddedFrom, info->input_iMCU_row) + 1;
    return 64 + rows * blocksPerRow;  // a byte a block
}

FileSource& SourceOf(j_decompress_ptr info) {
    return *reinterpret_cast<FileSource*>(info->src);
}

}  // namespace

extern "C" {

static void StartSource(j_decompress_ptr) {}
static void EndSource(j_decompress_ptr) {}

static boolean FillFromFile(j_decompress_ptr info) {
    FileSource& source = SourceOf(info);
    std::size_t handed = 0;
    if (source.atScanEnd && info->input_iMCU_row < info->total_iMCU_rows) {
        // The scan goes on past its data: zeros, a few at a time, as long as a whole scan
        // could take them.
        if (!source.padding) {
            source.padding = true;
            source.zeros = 0;
            source.paddedFrom = info->input_iMCU_row;
        }
        const std::uint64_t allowed = ZerosAllowed(info, source.paddedFrom);
        if (source.zeros < allowed) {
            handed = static_cast<std::size_t>(std::min<std::uint64_t>(16, allowed - source.zeros));
            std::fill_n(source.buffer.begin(), handed, JOCTET{0});
            source.zeros += handed;
        }
    }
    if (handed == 0) {
        source.atScanEnd = false;
        source.padding = false;
        ssize_t got;
        do {
            got = ::pread(source.fd, source.buffer.data(), source.buffer.size(),
                          static_cast<off_t>(source.offset));
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            TrapOf(reinterpret_cast<j_common_ptr>(info)).failure = Outcome::Unreadable;
            ERREXIT(info, JERR_FILE_READ);
        }
        if (got == 0) {
            // As libjpeg's own sources do: the early end is reported, then an end marker given.
            WARNMS(info, JWRN_JPEG_EOF);
            source.buffer[0] = 0xFF;
            source.buffer[1] = JPEG_EOI;
            handed = 2;
        } else {
            const SegmentWalk::Taken taken =
                source.walk.take(source.buffer.data(), static_cast<std::size_t>(got));
            source.offset += taken.bytes;
            handed = taken.bytes;
            source.atScanEnd = taken.scanEnd;
            if (handed == 0) return FillFromFile(info);  // the zeros come first
        }
    }
    source.mgr.next_input_byte = source.buffer.data();
    source.mgr.bytes_in_buffer = handed;
    return TRUE;
}

static void SkipInFile(j_decompress_ptr info, long count) {
    // Through the buffer, so the walk sees every byte.
    jpeg_source_mgr& mgr = *info->src;
    if (count <= 0) return;
    while (static_cast<std::size_t>(count) > mgr.bytes_in_buffer) {
        count -= static_cast<long>(mgr.bytes_in_buffer);
        FillFromFile(info);
    }
    mgr.next_input_byte += count;
    mgr.bytes_in_buffer -= static_cast<std::size_t>(count);
}

// An arithmetic scan that met the marker ending its data (any but a restart marker) before its
// last row of MCUs lacks data: it took every zero a whole scan could take.
static bool EndsEarly(j_decompress_ptr info) {
    const int marker = info->unread_marker;
    return info->arith_code && marker != 0 && (marker < JPEG_RST0 || marker >= JPEG_RST0 + 8) &&
           info->input_iMCU_row < info->total_iMCU_rows;
}

static void FailIfEndedEarly(j_decompress_ptr info) {
    if (!EndsEarly(info)) return;
    ErrorTrap& trap = TrapOf(reinterpret_cast<j_common_ptr>(info));
    trap.failure = Outcome::Truncated;
    std::longjmp(trap.jump, 1);
}

// Called before each row of blocks of every scan is taken in.
static void WatchProgress(j_common_ptr info) {
    if (info->is_decompressor) FailIfEndedEarly(reinterpret_cast<j_decompress_ptr>(info));
}

}  // extern "C"

namespace {

struct Decoder {
    jpeg_decompress_struct info{};  // zeroed: jpeg_destroy_decompress is safe at any point
    ErrorTrap trap{};
    FileSource source;
    jpeg_progress_mgr progress{};
    LoadedPicture picture;
};

// The one frame that sets the jump: every object with a destructor lives in `d` or the caller.
Outcome Decode(Decoder& d, int fd, PictureUse use, const JpegLimits& limits) {
    if (setjmp(d.trap.jump)) return d.trap.failure;

    jpeg_create_decompress(&d.info);
    d.info.mem->max_memory_to_use = limits.maxMemory;
    d.source.fd = fd;
    d.source.mgr.init_source = StartSource;
    d.source.mgr.fill_input_buffer = FillFromFile;
    d.source.mgr.skip_input_data = SkipInFile;
    d.source.mgr.resync_to_restart = jpeg_resync_to_restart;
    d.source.mgr.term_source = EndSource;
    d.info.src = &d.source.mgr;
    d.progress.progress_monitor = WatchProgress;
    d.info.progress = &d.progress;
    jpeg_read_header(&d.info, TRUE);

    const int width = static_cast<int>(d.info.image_width);
    const int height = static_cast<int>(d.info.image_height);
    const long long pixels = static_cast<long long>(width) * height;
    if (pixels > limits.maxPixels) return Outcome::TooLarge;
    // libjpeg takes in every scan of such a file before its first row, a pass over the whole
    // picture each; a single-scan file stops at a second scan.
    if (jpeg_has_multiple_scans(&d.info)) {
        const long long scans = ScansOf(fd);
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
            FailIfEndedEarly(&d.info);
            d.picture.pixels.resize((y + 1) * rowLength);
            Colour* out = d.picture.pixels.data() + y * rowLength;
            for (int x = 0; x < width; ++x)
                out[x] = PixelAt(row[0], cmyk, x);
        }
    } else {
        // libjpeg-turbo's skipping is exact where a row of MCUs is one row of blocks, and for
        // 4:2:0's factors in pictures at least an MCU wide. Elsewhere some rows come out as a
        // row above: where the chroma is subsampled vertically in narrow pictures or by other
        // factors, and where every component spans two or more rows of blocks an MCU. Their
        // rows are read instead, which costs little for narrow pictures and little else is
        // written so.
        bool vertical = false;
        for (int c = 0; c < d.info.num_components; ++c)
            vertical = vertical || d.info.comp_info[c].v_samp_factor < d.info.max_v_samp_factor;
        const bool usual =
            vertical && d.info.max_v_samp_factor == 2 && d.info.max_h_samp_factor <= 2;
        const bool exactSkip =
            d.info.max_v_samp_factor == 1 || (usual && width >= kLeastExactSkipWidth);
        const auto skipTo = [&](JDIMENSION y) {
            if (exactSkip) {
                jpeg_skip_scanlines(&d.info, y - d.info.output_scanline);
                FailIfEndedEarly(&d.info);
                return;
            }
            while (d.info.output_scanline < y) {
                jpeg_read_scanlines(&d.info, row, 1);
                FailIfEndedEarly(&d.info);
            }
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
            FailIfEndedEarly(&d.info);
            for (std::size_t x = 0; x < columns.size(); ++x)
                out[x] = PixelAt(row[0], cmyk, columns[x]);
        }
        // The rows below the last sample are decoded too, for the data they may lack: libjpeg
        // skips to the end without reading, so the last row is read.
        if (d.info.output_scanline < d.info.output_height) {
            if (d.info.output_scanline + 1 < d.info.output_height) skipTo(d.info.output_height - 1);
            jpeg_read_scanlines(&d.info, row, 1);
            FailIfEndedEarly(&d.info);
        }
    }
    jpeg_finish_decompress(&d.info);
    return Outcome::Decoded;
}

}  // namespace

JpegDecoding DecodeJpeg(int fd, PictureUse use, const JpegLimits& limits) {
    // Read from the checked descriptor alone: the name is never opened again, so a file
    // swapped for a pipe meanwhile cannot block the window.
    auto d = std::make_unique<Decoder>();
    d->info.err = jpeg_std_error(&d->trap.mgr);
    d->trap.mgr.error_exit = FailJpeg;
    d->trap.mgr.emit_message = NoteJpegMessage;
    d->trap.mgr.output_message = IgnoreJpegOutput;

    Outcome outcome;
    try {
        outcome = Decode(*d, fd, use, limits);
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
