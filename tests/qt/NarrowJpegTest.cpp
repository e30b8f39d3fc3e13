#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "files/Adapt.h"
#include "platform/JpegStream.h"

// Narrow JPEGs whose chroma is subsampled vertically, adapted: libjpeg's skipping of rows is not
// exact for them, so their samples are read, not skipped to. The whole grid of the sizes where
// that matters is kept here: every width from 1 to 32 and height from 33 to 300, at 4:2:0 and
// 4:2:2, each file's samples against its whole decode.
namespace tessaro {
namespace {

// A JPEG of `width` x `height` whose pixel colours change from row to row and column to
// column, chroma sampled `h` x `v` (2 x 2 is 4:2:0, 2 x 1 is 4:2:2), by libjpeg.
std::vector<unsigned char> Encode(int width, int height, int h, int v) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    info.comp_info[0].h_samp_factor = h;
    info.comp_info[0].v_samp_factor = v;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            row[static_cast<std::size_t>(3 * x)] = static_cast<JSAMPLE>((y * 37 + x * 11) % 256);
            row[static_cast<std::size_t>(3 * x + 1)] = static_cast<JSAMPLE>((y * 5) % 256);
            row[static_cast<std::size_t>(3 * x + 2)] = static_cast<JSAMPLE>((255 - y * 3) & 255);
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

TEST(NarrowJpeg, SamplesAreTheWholeDecodesPixelsAtEveryNarrowSize) {
    const int fd = ::memfd_create("narrow.jpg", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    int wrong = 0;
    for (const auto& [h, v] : {std::pair{2, 2}, std::pair{2, 1}})
        for (int width = 1; width <= 32; ++width)
            for (int height = 33; height <= 300; ++height) {
                const std::vector<unsigned char> jpeg = Encode(width, height, h, v);
                ASSERT_EQ(::ftruncate(fd, 0), 0);
                ASSERT_EQ(::pwrite(fd, jpeg.data(), jpeg.size(), 0),
                          static_cast<ssize_t>(jpeg.size()));
                const JpegDecoding whole = DecodeJpeg(fd, PictureUse::Whole);
                const JpegDecoding samples = DecodeJpeg(fd, PictureUse::IconSamples);
                ASSERT_EQ(whole.outcome, JpegDecoding::Outcome::Decoded);
                ASSERT_EQ(samples.outcome, JpegDecoding::Outcome::Decoded);
                bool same = true;
                for (int y = 0; y < kIconSize && same; ++y)
                    for (int x = 0; x < kIconSize && same; ++x)
                        same = samples.picture.at(x, y) ==
                               whole.picture.at(SampleIndex(x, width), SampleIndex(y, height));
                if (!same && wrong++ < 10)
                    ADD_FAILURE() << width << " x " << height << " at " << h << "x" << v;
            }
    ::close(fd);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace tessaro
