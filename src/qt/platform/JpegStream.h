#pragma once

#include <string>

#include "window/LoadedPicture.h"

namespace tessaro {

// JPEGs are decoded by libjpeg at their full size, row by row. Adapting keeps only the rows and
// columns the 32 x 32 samples fall on and skips the rest, so a single-scan JPEG needs a few rows
// of memory at any size. A JPEG of several scans (progressive) holds every coefficient of the
// picture until its last scan, 2 bytes a coefficient: those are bounded, and refused as Invalid
// when they hold more than kMaxJpegScans scans, before any scan is decoded.
struct JpegLimits {
    // JPEGs of several scans with more pixels than this are refused as too large.
    long long maxMultiScanPixels = 100'000'000;
    // libjpeg's working memory, bytes: the coefficients of three full-resolution components at
    // the bound above, and room for the rest.
    long maxMemory = 3L * 2 * 100'000'000 + 32L * 1024 * 1024;
    // JPEGs with more pixels than this are refused as too large before decoding, for any use.
    long long maxPixels = 250'000'000;
    // And those of several scans whose scans times pixels pass this, the work of 100
    // megapixels in ten scans, as real photos have: libjpeg passes over the whole picture once
    // a scan, whatever data each scan holds.
    long long maxScanPixels = 1'000'000'000;
};

struct JpegDecoding {
    enum class Outcome {
        Decoded,     // `picture` holds what was asked for
        Unreadable,  // the file cannot be opened
        Invalid,     // libjpeg refuses the data, or it is corrupt where rows are coded
        Truncated,   // the file ends before its picture does
        TooLarge,    // past a bound of `JpegLimits`, or a whole picture past kMaxPictureBytes
    };
    Outcome outcome = Outcome::Invalid;
    LoadedPicture picture;
};

// Reads the JPEG file open at `fd` (from its start; the descriptor stays the caller's) as RGB
// (grey and Adobe CMYK converted as Qt's reader converts them), EXIF orientation not applied,
// as Qt's reader does not apply it by default. `use` Whole gives the picture at its own size;
// IconSamples gives the 32 x 32 samples `SampleIndex` picks from it. Either way every row is
// decoded or skipped through libjpeg, so data that is missing or corrupt anywhere is reported;
// an arithmetic-coded scan is refused as cut short when it decodes more zeros past its data
// than a whole scan leaves out (about a byte a block).
// The file is only ever read, never mapped: another process may cut it short meanwhile.
JpegDecoding DecodeJpeg(int fd, PictureUse use, const JpegLimits& limits = {});

// The same for the file at `path`, opened here.
JpegDecoding DecodeJpeg(const std::string& path, PictureUse use, const JpegLimits& limits = {});

}  // namespace tessaro
