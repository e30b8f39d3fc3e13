/*
 * Checks that palette presses, palette moves and mask well presses change the button colours and
 * what the face shows. Each test builds its own EditorFixture and hands parts of it straight to
 * the functions, so nothing carries over between tests. Within a test the order of presses
 * matters, since later expectations rely on colours set earlier.
 */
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
    PalettePress(f.editor.paint, f.face, kRightButton, 0.5f, 0.5f);
    PalettePress(f.editor.paint, f.face, kLeftButton, 4.5f, 1.5f);
    EXPECT_EQ(f.editor.paint.colours.LeftColor(), Rgb(255, 0, 0));
    EXPECT_EQ(f.editor.paint.colours.PicMouse(Well::Left), Rgb(255, 0, 0));
    EXPECT_EQ(f.face.wells[0], Rgb(255, 0, 0));
    EXPECT_EQ(f.editor.paint.colours.RightColor(), kBlack);
    EXPECT_EQ(f.face.wells[1], kBlack);
    // Positions count in cells. 7.9, 1.9 still belongs to column 7, row 1, whereas rounding would
    // name column 8, row 2.
    PalettePress(f.editor.paint, f.face, kRightButton, 7.9f, 1.9f);
    EXPECT_EQ(f.editor.paint.colours.RightColor(), kWhite);

    PalettePress(f.editor.paint, f.face, kMiddleButton, 1.5f, 0.5f);
    EXPECT_EQ(f.editor.paint.colours.LeftColor(), Rgb(255, 0, 0));
    EXPECT_NE(f.editor.paint.overlays.Sh.colour, Rgb(255, 0, 0))
        << "the marker waits for a tool or stroke";
}

TEST(Palette, MovesShowTheColourUnderThePointer) {
    EditorFixture f;
    // Filled beforehand so that the empty text below proves the move clears it.
    f.face.panels[1] = " 3,3";
    PaletteMove(f.face, 4.5f, 1.5f);
    EXPECT_EQ(f.face.panels[1], "");
    EXPECT_EQ(f.face.panels[2], "RGB(255,0,0)");
    PaletteMove(f.face, 7.5f, 0.5f);
    EXPECT_EQ(f.face.panels[2], "RGB(192,192,192)");
}

TEST(Palette, IsInertWhileTheEraserIsSelected) {
    EditorFixture f;
    SelectTool(f.editor.paint, f.settings, f.face, 5);
    PalettePress(f.editor.paint, f.face, kLeftButton, 4.5f, 1.5f);
    EXPECT_EQ(f.editor.paint.colours.LeftColor(), f.settings.TransparentColor);
    // The well keeps black while LeftColor reads the transparent colour, so the two are checked
    // separately.
    EXPECT_EQ(f.editor.paint.colours.PicMouse(Well::Left), kBlack);
    PaletteMove(f.face, 4.5f, 1.5f);
    EXPECT_EQ(f.face.panels[2], "RGB(255,0,0)");
}

TEST(MaskWell, GivesAButtonTheTransparentColourForTheNextStroke) {
    EditorFixture f;
    // Black everywhere first, so a transparent pixel at 0, 0 can only come from the stroke.
    f.editor.document.picReal.image().fill(kBlack);
    MaskPress(f.editor.paint, f.settings, f.face, kLeftButton);
    EXPECT_EQ(f.face.wells[0], f.settings.TransparentColor);
    ViewPress(f.editor.tools(), kLeftButton, 0, CellCentre(0), CellCentre(0));
    ViewRelease(f.editor.stroke(), kLeftButton, 0, CellCentre(0), CellCentre(0));
    EXPECT_EQ(f.editor.document.picReal.pixel(0, 0), f.settings.TransparentColor);

    MaskPress(f.editor.paint, f.settings, f.face, kRightButton);
    EXPECT_EQ(f.editor.paint.colours.RightColor(), f.settings.TransparentColor);
    MaskPress(f.editor.paint, f.settings, f.face, kMiddleButton);
    EXPECT_EQ(f.face.wells[1], f.settings.TransparentColor);
}

}  // namespace
}  // namespace tessaro
