/*
 * Checks the colour helpers with fixed values: the text form, the split into components, the
 * complement, and the grid colour that SetGridColor stores in Settings. A Colour is an integer
 * with red in the lowest byte, then green, then blue. Negative values and values with a filled top
 * byte are fed in to pin that the low 24 bits alone decide the result.
 */
#include <gtest/gtest.h>

#include "document/Colour.h"
#include "document/Settings.h"

namespace tessaro {
namespace {

TEST(Colour, GetRgbWritesPlainDecimalComponents) {
    const struct {
        Colour colour;
        const char* text;
    } cases[] = {
        {0, "RGB(0,0,0)"},
        {16777215, "RGB(255,255,255)"},
        {-1, "RGB(255,255,255)"},
        {Rgb(85, 106, 142), "RGB(85,106,142)"},
        {Rgb(1, 20, 0), "RGB(1,20,0)"},
        {static_cast<Colour>(0x7F0000FF), "RGB(255,0,0)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetRgb(c.colour), c.text) << c.colour;
}

TEST(Colour, SplitRgbReadsRedFromTheLowByte) {
    // The bytes of 0x00332211 from the lowest up are 0x11, 0x22 and 0x33, and Rgb must put them
    // back the same way.
    const auto rgb = SplitRgb(0x00332211);
    EXPECT_EQ(rgb[0], 0x11);
    EXPECT_EQ(rgb[1], 0x22);
    EXPECT_EQ(rgb[2], 0x33);
    EXPECT_EQ(Rgb(0x11, 0x22, 0x33), 0x00332211);
}

TEST(Colour, ComplementTakesEachComponentFrom255AndDropsTheTopByte) {
    const struct {
        Colour colour;
        Colour complement;
    } cases[] = {
        {kBlack, kWhite},
        {kWhite, kBlack},
        {Rgb(1, 20, 200), Rgb(254, 235, 55)},
        {Rgb(255, 0, 128), Rgb(0, 255, 127)},
        {kNoColour, kBlack},
        {static_cast<Colour>(0x7F0000FF), Rgb(0, 255, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Complement(c.colour), c.complement) << GetRgb(c.colour);
}

TEST(Colour, GridColourIsTheComplementOfTheTransparentColour) {
    Settings settings;
    SetGridColor(settings, settings.TransparentColor);
    // The default transparent colour is (85, 106, 142), so the complement is 255 - 85 = 170, 255 -
    // 106 = 149 and 255 - 142 = 113.
    EXPECT_EQ(settings.GridColor, Rgb(170, 149, 113));
    SetGridColor(settings, kWhite);
    EXPECT_EQ(settings.GridColor, kBlack);
    SetGridColor(settings, kBlack);
    EXPECT_EQ(settings.GridColor, kWhite);
}

}  // namespace
}  // namespace tessaro
