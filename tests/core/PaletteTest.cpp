#include <gtest/gtest.h>

#include "core/Doubles.h"
#include "tools/Input.h"
#include "tools/Palette.h"
#include "tools/StrokeFrame.h"
#include "tools/ToolSelection.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

using test::EditorFixture;

TEST(Palette, ClicksGiveEachButtonItsColourAndTheWellShowsIt) {
    EditorFixture f;
    PalettePress(f.editor, kRightButton, 0.5f, 0.5f);
    PalettePress(f.editor, kLeftButton, 4.5f, 1.5f);
    EXPECT_EQ(f.editor.LeftColor, Rgb(255, 0, 0));
    EXPECT_EQ(f.editor.PicMouse[0], Rgb(255, 0, 0));
    EXPECT_EQ(f.face.wells[0], Rgb(255, 0, 0));
    EXPECT_EQ(f.editor.RightColor, kBlack);
    EXPECT_EQ(f.face.wells[1], kBlack);
    PalettePress(f.editor, kRightButton, 7.9f, 1.9f);
    EXPECT_EQ(f.editor.RightColor, kWhite);

    PalettePress(f.editor, kMiddleButton, 1.5f, 0.5f);
    EXPECT_EQ(f.editor.LeftColor, Rgb(255, 0, 0));
    EXPECT_NE(f.editor.view.Sh.colour, Rgb(255, 0, 0)) << "the marker waits for a tool or stroke";
}

TEST(Palette, MovesShowTheColourUnderThePointer) {
    EditorFixture f;
    f.face.panels[1] = " 3,3";
    PaletteMove(f.editor, 4.5f, 1.5f);
    EXPECT_EQ(f.face.panels[1], "");
    EXPECT_EQ(f.face.panels[2], "RGB(255,0,0)");
    PaletteMove(f.editor, 7.5f, 0.5f);
    EXPECT_EQ(f.face.panels[2], "RGB(192,192,192)");
}

TEST(Palette, IsInertWhileTheEraserIsSelected) {
    EditorFixture f;
    SelectTool(f.editor, 5);
    PalettePress(f.editor, kLeftButton, 4.5f, 1.5f);
    EXPECT_EQ(f.editor.LeftColor, f.settings.TransparentColor);
    EXPECT_EQ(f.editor.PicMouse[0], kBlack);
    PaletteMove(f.editor, 4.5f, 1.5f);
    EXPECT_EQ(f.face.panels[2], "RGB(255,0,0)");
}

TEST(MaskWell, GivesAButtonTheTransparentColourForTheNextStroke) {
    EditorFixture f;
    f.editor.picReal.image().fill(kBlack);
    MaskPress(f.editor, kLeftButton);
    EXPECT_EQ(f.face.wells[0], f.settings.TransparentColor);
    ViewPress(f.editor, kLeftButton, 0, CellCentre(0), CellCentre(0));
    ViewRelease(f.editor, kLeftButton, 0, CellCentre(0), CellCentre(0));
    EXPECT_EQ(f.editor.picReal.pixel(0, 0), f.settings.TransparentColor);

    MaskPress(f.editor, kRightButton);
    EXPECT_EQ(f.editor.RightColor, f.settings.TransparentColor);
    MaskPress(f.editor, kMiddleButton);
    EXPECT_EQ(f.face.wells[1], f.settings.TransparentColor);
}

}  // namespace
}  // namespace tessaro
