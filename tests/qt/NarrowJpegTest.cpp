#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "files/Adapt.h"
#include "platform/JpegStream.h"

// JPEGs adapted where libjpeg's skipping of rows is not exact, so their samples are read, not
// skipped to: narrow ones whose chroma is subsampled vertically (every width from 1 to 32 and
// height from 33 to 300, at 4:2:0 and 4:2:2), and every sampling factor libjpeg writes, grey and
// colour. Each file's samples are held against its whole decode.
namespace tessaro {
namespace {

struct Factors {
    int h;
    int v;
};

// A JPEG of `width` x `height` whose pixel colours change from row to row and column to
// column, by libjpeg: grey for one component's factors, else YCbCr with these factors.
std::vector<unsigned char> Encode(int width, int height, const std::vector<Factors>& factors) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    const bool grey = factors.size() == 1;
    const int channels = grey ? 1 : 3;
    info.input_components = channels;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    for (std::size_t c = 0; c < factors.size(); ++c) {
        info.comp_info[c].h_samp_factor = factors[c].h;
        info.comp_info[c].v_samp_factor = factors[c].v;
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width * channels));
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            JSAMPLE* pixel = row.data() + static_cast<std::size_t>(channels * x);
            pixel[0] = static_cast<JSAMPLE>((y * 37 + x * 11) % 256);
            if (grey) continue;
            pixel[1] = static_cast<JSAMPLE>((y * 5) % 256);
            pixel[2] = static_cast<JSAMPLE>((255 - y * 3) & 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<unsigned char> bytes(out, out + size);
    std::free(out);
    return bytes;
}

// Whether the JPEG's samples, decoded from `fd`, are its whole decode's pixels where they fall.
bool SamplesAreWholePixels(int fd, const std::vector<unsigned char>& jpeg) {
    EXPECT_EQ(::ftruncate(fd, 0), 0);
    EXPECT_EQ(::pwrite(fd, jpeg.data(), jpeg.size(), 0), static_cast<ssize_t>(jpeg.size()));
    const JpegDecoding whole = DecodeJpeg(fd, PictureUse::Whole);
    const JpegDecoding samples = DecodeJpeg(fd, PictureUse::IconSamples);
    if (whole.outcome != JpegDecoding::Outcome::Decoded ||
        samples.outcome != JpegDecoding::Outcome::Decoded)
        return false;
    const LoadedPicture& p = whole.picture;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            if (samples.picture.at(x, y) != p.at(SampleIndex(x, p.width), SampleIndex(y, p.height)))
                return false;
    return true;
}

TEST(NarrowJpeg, SamplesAreTheWholeDecodesPixelsAtEveryNarrowSize) {
    const int fd = ::memfd_create("narrow.jpg", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    int wrong = 0;
    for (const auto& [h, v] : {std::pair{2, 2}, std::pair{2, 1}})
        for (int width = 1; width <= 32; ++width)
            for (int height = 33; height <= 300; ++height)
                if (!SamplesAreWholePixels(fd, Encode(width, height, {{h, v}, {1, 1}, {1, 1}})) &&
                    wrong++ < 10)
                    ADD_FAILURE() << width << " x " << height << " at " << h << "x" << v;
    ::close(fd);
    EXPECT_EQ(wrong, 0);
}

// Every factor of the luma, or of the one grey component, from 1 x 1 to 4 x 4, with chroma
// factors that divide it, as libjpeg writes them (at most 10 blocks an MCU). Where every
// component spans two or more rows of blocks an MCU, skipping gave some rows a row above.
TEST(NarrowJpeg, SamplesAreTheWholeDecodesPixelsAtEverySamplingFactor) {
    const int fd = ::memfd_create("sampling.jpg", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::vector<Factors> chroma = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {1, 3}, {3, 1}};
    const auto divides = [](Factors c, Factors luma) {
        return luma.h % c.h == 0 && luma.v % c.v == 0;
    };
    int wrong = 0;
    for (const auto& [width, height] : {std::pair{15, 255}, std::pair{40, 100}, std::pair{33, 300}})
        for (int h = 1; h <= 4; ++h)
            for (int v = 1; v <= 4; ++v) {
                const Factors luma{h, v};
                std::vector<std::vector<Factors>> sets = {{luma}};
                for (const Factors cb : chroma)
                    for (const Factors cr : chroma)
                        if (divides(cb, luma) && divides(cr, luma) &&
                            h * v + cb.h * cb.v + cr.h * cr.v <= 10)
                            sets.push_back({luma, cb, cr});
                for (const std::vector<Factors>& set : sets) {
                    if (SamplesAreWholePixels(fd, Encode(width, height, set))) continue;
                    if (wrong++ >= 10) continue;
                    std::ostringstream factors;
                    for (const Factors f : set)
                        factors << " " << f.h << "x" << f.v;
                    ADD_FAILURE() << width << " x " << height << " at" << factors.str();
                }
            }
    ::close(fd);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace tessaro
