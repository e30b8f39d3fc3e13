/*
 * Pins how IconDocument ties together its working image, its optional committed picture and its
 * background colour. Drawing touches the working image alone until commit copies it. Setting a
 * picture or a background builds the working image again from the committed picture, and pixels
 * set in the mask take the background.
 */
#include <gtest/gtest.h>

#include "core/ImageCompare.h"
#include "document/IconDocument.h"

namespace tessaro {
namespace {

using test::SameImage;

constexpr Colour kBack = Rgb(85, 106, 142);

TEST(IconDocument, StartsBlankWithoutAPictureAndReadsMinusOneOutside) {
    IconDocument doc(kBack);
    EXPECT_FALSE(doc.hasPicture());
    EXPECT_TRUE(SameImage(doc.image(), Image32(kBack)));
    // The valid range is 0 to 31 on both axes, so 32 and -1 are the nearest coordinates outside.
    for (auto [x, y] : {std::pair{32, 0}, {0, -1}, {-1, 5}, {5, 32}})
        EXPECT_EQ(doc.pixel(x, y), -1);
}

TEST(IconDocument, CommitTakesACopyOfTheImage) {
    IconDocument doc(kBack);
    doc.image().setPixel(3, 4, kBlack);
    doc.commit();
    ASSERT_TRUE(doc.hasPicture());
    doc.image().setPixel(5, 5, kWhite);
    EXPECT_EQ(doc.committed()->image.pixel(3, 4), kBlack);
    EXPECT_EQ(doc.committed()->image.pixel(5, 5), kBack);
}

TEST(IconDocument, SettingNoPictureLeavesOnlyTheBackground) {
    IconDocument doc(kBack);
    doc.image().setPixel(1, 1, kBlack);
    doc.commit();
    doc.setCommitted(std::nullopt);
    EXPECT_FALSE(doc.hasPicture());
    EXPECT_TRUE(SameImage(doc.image(), Image32(kBack)));
}

TEST(IconDocument, MaskedPixelsOfAPictureKeepTheBackground) {
    IconDocument doc(kBack);
    Picture picture{Image32(kWhite), {}};
    picture.mask.set(0);             // (0, 0)
    // The mask is indexed by y * 32 + x, so this is 1023, the last bit.
    picture.mask.set(31 * 32 + 31);  // (31, 31)
    doc.setCommitted(picture);
    EXPECT_EQ(doc.pixel(0, 0), kBack);
    EXPECT_EQ(doc.pixel(31, 31), kBack);
    EXPECT_EQ(doc.pixel(1, 0), kWhite);

    // A new background shows through the same holes; the picture stays.
    doc.image().setPixel(1, 0, kBlack);
    // The black drawn at (1, 0) was not committed, so rebuilding drops it and the picture's white
    // returns.
    doc.setBackground(kBlack);
    EXPECT_EQ(doc.pixel(0, 0), kBlack);
    EXPECT_EQ(doc.pixel(1, 0), kWhite);
    EXPECT_TRUE(doc.hasPicture());
}

}  // namespace
}  // namespace tessaro
