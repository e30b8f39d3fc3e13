/*
 * Checks the options dialog's logic and what its closing does to the open document. SettingsEdit
 * holds pending values that reach the settings on apply(), except the grid colour, which changes
 * as soon as a transparent colour is picked. SettingsClosed then runs whether or not the edit was
 * applied, and recolours the pixels of the old transparent colour if a new one is in force. The
 * Recolouring struct plays that sequence on a prepared document, so tests can compare pixels,
 * history, wells and grid afterwards. Chooser answers are queued in the scripted services, with
 * kNoColour as a cancelled chooser.
 */
#include <gtest/gtest.h>

#include "core/Doubles.h"
#include "core/ImageCompare.h"
#include "editor/SettingsEdit.h"
#include "history/History.h"
#include "history/ImageOperations.h"
#include "tools/Input.h"
#include "tools/Palette.h"
#include "tools/StrokeFrame.h"
#include "tools/ToolSelection.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

using test::EditorFixture;
using test::SameImage;

constexpr Colour kDefaultTransparent = 0x8E6A55;
constexpr Colour kNewTransparent = Rgb(10, 200, 30);

// Each channel is subtracted from 255, so RGB(1, 2, 3) gives RGB(254, 253, 252) and white gives
// black. The tests expect this colour for the grid dots.
Colour Complement(Colour colour) {
    const auto rgb = SplitRgb(colour);
    return Rgb(255 - rgb[0], 255 - rgb[1], 255 - rgb[2]);
}

// The initial colours the choosers were opened on, in order.
std::vector<std::string> ChooserOpenings(const test::ScriptedServices& services) {
    std::vector<std::string> openings;
    for (const auto& call : services.calls)
        if (call.what == "pickColour") openings.push_back(call.text);
    return openings;
}

TEST(SettingsEdit, LoadsTheDefaultsWithoutOpeningAnything) {
    EditorFixture f;
    const SettingsEdit edit(f.settings, f.services);
    EXPECT_EQ(edit.undoText(), "20");
    EXPECT_EQ(edit.transparent(), kDefaultTransparent);
    EXPECT_EQ(edit.background(), 0xC0C0C0);
    EXPECT_EQ(edit.oldTransparent(), kDefaultTransparent);
    // Building the edit must not open a chooser or any other prompt.
    EXPECT_TRUE(f.services.calls.empty());
}

TEST(SettingsEdit, AStoredUndoLevelsOutsideTheRangeIsClampedIntoThePendingValue) {
    const struct {
        std::int16_t stored;
        const char* shown;
    } cases[] = {{-32768, "0"}, {-1, "0"}, {0, "0"}, {99, "99"}, {100, "99"}, {32767, "99"}};
    for (const auto& c : cases) {
        EditorFixture f;
        f.settings.UndoLevels = c.stored;
        {
            // This edit is opened and dropped without apply(), to show that clamping alone does
            // not touch the stored value. The second edit below applies it, so a stored 100
            // becomes 99 only then.
            const SettingsEdit edit(f.settings, f.services);
            EXPECT_EQ(edit.undoText(), c.shown) << c.stored;
        }
        EXPECT_EQ(f.settings.UndoLevels, c.stored) << "the record keeps its value until applied";
        SettingsEdit edit(f.settings, f.services);
        edit.apply();
        EXPECT_EQ(std::to_string(f.settings.UndoLevels), c.shown) << c.stored;
    }
}

TEST(SettingsEdit, TextThatIsNotANumberFrom0To99IsIgnored) {
    EditorFixture f;
    SettingsEdit edit(f.settings, f.services);
    // Typed one after another: each rejected text keeps the value before it.
    const struct {
        const char* text;
        bool read;
        int levels;
    } steps[] = {
        {"2", true, 2},   {"", false, 2},   {"-", false, 2},    {"-1", false, 2},
        {"ab", false, 2}, {"7x", false, 2}, {" 5", false, 2},   {"5 ", false, 2},
        {"+5", false, 2}, {"05", true, 5},  {"99", true, 99},   {"100", false, 99},
        {"0", true, 0},   {"1.", false, 0}, {"\xb2", false, 0}, {"42", true, 42},
    };
    // One edit serves all steps, so a rejected text must leave the number from the step before:
    // "100" after "99" keeps 99. Signs, spaces and trailing characters are refused, but a leading
    // zero is accepted, so "05" gives 5. The byte 0xB2 checks that a character outside ASCII is
    // not taken for a digit.
    for (const auto& step : steps) {
        EXPECT_EQ(edit.setUndoText(step.text), step.read) << '"' << step.text << '"';
        EXPECT_EQ(edit.undoLevels(), step.levels) << '"' << step.text << '"';
    }
    // Rejected text just before applying does not spoil the result: the 42 from the last step is
    // what gets stored.
    edit.setUndoText("zz");
    edit.apply();
    EXPECT_EQ(f.settings.UndoLevels, 42);
}

TEST(SettingsEdit, TheSpinControlStaysWithin0And99) {
    EditorFixture f;
    SettingsEdit edit(f.settings, f.services);
    const struct {
        int value;
        int levels;
    } cases[] = {{99, 99}, {100, 99}, {0, 0}, {-1, 0}, {37, 37}};
    for (const auto& c : cases) {
        // Unlike typed text, which is ignored when out of range, a number is moved to the nearest
        // limit: 100 gives 99 and -1 gives 0.
        edit.setUndoLevels(c.value);
        EXPECT_EQ(edit.undoLevels(), c.levels) << c.value;
        EXPECT_EQ(edit.undoText(), std::to_string(c.levels));
    }
}

TEST(SettingsEdit, TheTransparentChooserOpensOnTheColourInForceAndTheGridFollowsAPick) {
    EditorFixture f;
    SettingsEdit edit(f.settings, f.services);
    // Three answers for three picks, the last one a cancelled chooser.
    f.services.colours = {Rgb(255, 255, 255), Rgb(1, 2, 3), kNoColour};

    EXPECT_TRUE(edit.pickTransparent());
    EXPECT_EQ(edit.transparent(), kWhite);
    EXPECT_EQ(f.settings.GridColor, kBlack) << "white transparent gives black grid dots at once";
    EXPECT_EQ(f.settings.TransparentColor, kDefaultTransparent);

    EXPECT_TRUE(edit.pickTransparent());
    EXPECT_EQ(f.settings.GridColor, Complement(Rgb(1, 2, 3)));

    EXPECT_FALSE(edit.pickTransparent());
    EXPECT_EQ(edit.transparent(), Rgb(1, 2, 3)) << "a cancelled chooser keeps the pending colour";
    EXPECT_EQ(f.settings.GridColor, Complement(Rgb(1, 2, 3)));

    // The chooser opens on the applied colour all three times, even after white and RGB(1, 2, 3)
    // were picked, because nothing has been applied yet.
    const std::string inForce = GetRgb(kDefaultTransparent);
    EXPECT_EQ(ChooserOpenings(f.services), (std::vector<std::string>{inForce, inForce, inForce}));
}

TEST(SettingsEdit, TheBackgroundChooserOpensOnThePendingBackground) {
    EditorFixture f;
    SettingsEdit edit(f.settings, f.services);
    f.services.colours = {Rgb(9, 8, 7), kNoColour, Rgb(0, 0, 0)};
    EXPECT_TRUE(edit.pickBackground());
    EXPECT_FALSE(edit.pickBackground());
    EXPECT_EQ(edit.background(), Rgb(9, 8, 7));
    EXPECT_TRUE(edit.pickBackground());
    EXPECT_EQ(edit.background(), kBlack);
    EXPECT_EQ(f.settings.BmpBackColor, 0xC0C0C0) << "nothing applied yet";
    EXPECT_EQ(f.settings.GridColor, Complement(kDefaultTransparent));
    // This chooser follows the pending colour instead. It opens first on 0xC0C0C0, which is 192 in
    // each channel, then on the picked RGB(9, 8, 7), and again on that after the cancelled pick.
    EXPECT_EQ(ChooserOpenings(f.services),
              (std::vector<std::string>{"RGB(192,192,192)", "RGB(9,8,7)", "RGB(9,8,7)"}));
}

// A document holding the old transparent colour, the colour about to become transparent, a
// colour one step off the old one, and black.
struct Recolouring : EditorFixture {
    Recolouring() {
        // The history starts before the pixels are drawn and AddUndo records them afterwards, so
        // that an undo has a known state to return to.
        StartHistory(editor.edit());
        Image32& image = editor.document.picReal.image();
        image.setPixel(1, 0, kNewTransparent);
        image.setPixel(31, 31, kNewTransparent);
        // One step away from the transparent colour, this pixel shows whether the recolouring
        // matches exactly or only roughly.
        image.setPixel(2, 0, kDefaultTransparent + 1);
        image.setPixel(0, 31, kBlack);
        AddUndo(editor.edit());
        // Taken after the last pixel, so it equals what the history has just recorded.
        before = image;
    }
    // The dialog from opening to closing: a new transparent colour picked, then applied or not.
    void run(bool applied) {
        SettingsEdit edit(settings, services);
        services.colours = {kNewTransparent, Rgb(1, 1, 1)};
        edit.pickTransparent();
        edit.pickBackground();
        edit.setUndoText("7");
        if (applied) edit.apply();
        // Called on both paths, as closing the dialog would do. After apply() the settings already
        // hold the new colour, so the old one has to come from the edit, which kept it from its
        // opening.
        SettingsClosed(editor, edit.oldTransparent());
    }
    Image32 before;
};

TEST(SettingsEdit, ApplyingRecoloursExactlyThePixelsOfTheOldTransparentColour) {
    // Both starting values are tried, because the recolouring must leave the flag as it was and
    // neither set nor clear it.
    for (const bool modified : {false, true}) {
        Recolouring r;
        r.editor.document.Modified = modified;
        const auto history = r.editor.history.UndoList;
        // Preparing the document may already have repainted, so only the increase is checked.
        const int repaints = r.face.repaints;
        r.run(true);

        // The pixels at (1, 0) and (31, 31) had the new colour beforehand and now merge with the
        // recoloured ground, so just two pixels stand out.
        Image32 expected(kNewTransparent);
        expected.setPixel(2, 0, kDefaultTransparent + 1);
        expected.setPixel(0, 31, kBlack);
        EXPECT_TRUE(SameImage(r.editor.document.picReal.image(), expected));
        EXPECT_EQ(r.settings.UndoLevels, 7);
        EXPECT_EQ(r.settings.TransparentColor, kNewTransparent);
        EXPECT_EQ(r.settings.BmpBackColor, Rgb(1, 1, 1));
        EXPECT_EQ(r.settings.GridColor, Complement(kNewTransparent));
        EXPECT_EQ(r.face.wells[2], kNewTransparent);
        EXPECT_EQ(r.face.repaints, repaints + 1);
        EXPECT_TRUE(SameImage(r.face.lastRepaint, expected));
        EXPECT_EQ(r.editor.document.Modified, modified);
        EXPECT_EQ(r.editor.history.UndoList, history) << "the recolouring is no history entry";
        EXPECT_EQ(r.editor.document.picReal.background(), kNewTransparent) << "it follows";
        ASSERT_TRUE(r.editor.document.picReal.hasPicture());
        EXPECT_TRUE(SameImage(r.editor.document.picReal.committed()->image, expected))
            << "committed too";
        EXPECT_EQ(r.services.trace(),
                  (std::vector<std::string>{"pickColour", "pickColour", "pendingEvents"}))
            << "pending repaints run as the dialog closes";
    }
}

TEST(SettingsEdit, AfterANewTransparentColourFlipsAndCancellaKeepTheGroundSeeThrough) {
    const struct {
        const char* name;
        ImageOperation operation;
    } operations[] = {{"Flip orizzontale", kFlipHorizontal},
                      {"Flip verticale", kFlipVertical},
                      {"Cancella", kClear}};
    for (const auto& op : operations) {
        SCOPED_TRACE(op.name);
        Recolouring r;
        r.run(true);
        RunImageOperation(r.editor.edit(), op.operation);
        // These operations could fill with a remembered background. If that had not followed the
        // new setting, the former colour would appear here as visible pixels.
        EXPECT_EQ(test::CountColour(r.editor.document.picReal.image(), kDefaultTransparent), 0)
            << "the old transparent colour came back as an opaque one";
        // (15, 15) was plain ground before, so it must hold the new transparent colour after a
        // flip as well as after a clear.
        EXPECT_EQ(r.px(15, 15), kNewTransparent);
        // The recolouring never entered the history, so undoing the operation brings back the
        // recorded image with its former transparent colour.
        Undo(r.editor.edit());
        EXPECT_TRUE(SameImage(r.editor.document.picReal.image(), r.before))
            << "undo: what the history holds";
    }
}

TEST(SettingsEdit, CancellingAfterPicksChangesNothing) {
    Recolouring r;
    // A full copy from before the dialog, to compare each option with after the cancel.
    const Settings options = r.settings;
    r.run(false);
    EXPECT_EQ(r.settings.UndoLevels, options.UndoLevels);
    EXPECT_EQ(r.settings.TransparentColor, options.TransparentColor);
    EXPECT_EQ(r.settings.BmpBackColor, options.BmpBackColor);
    // The pick has already changed the grid colour by the time the dialog is cancelled, so closing
    // has to set it back.
    EXPECT_EQ(r.settings.GridColor, options.GridColor) << "the grid matches the colour in force";
    EXPECT_TRUE(SameImage(r.editor.document.picReal.image(), r.before));
    EXPECT_EQ(r.face.wells[2], kDefaultTransparent);
    EXPECT_FALSE(r.editor.document.Modified);
}

TEST(SettingsEdit, UndoAfterTheRecolouringGoesBackToTheLastRecordedChange) {
    Recolouring r;
    // Press and release on the same cell make one finished stroke, which paints (5, 5) black and
    // adds a history step before the dialog runs.
    ViewPress(r.editor.tools(), kLeftButton, 0, CellCentre(5), CellCentre(5));
    ViewRelease(r.editor.stroke(), kLeftButton, 0, CellCentre(5), CellCentre(5));
    r.run(true);
    EXPECT_EQ(r.px(5, 5), kBlack);
    EXPECT_EQ(r.px(0, 0), kNewTransparent);

    // One undo takes back the stroke and the recolouring together, since only the stroke was
    // recorded.
    Undo(r.editor.edit());
    EXPECT_TRUE(SameImage(r.editor.document.picReal.image(), r.before))
        << "the state before the last stroke, still in the old transparent colour";
}

TEST(SettingsEdit, TheEraserKeepsPaintingTheTransparentColourInForce) {
    Recolouring r;
    // With tool 5 selected, both drawing colours are the transparent one, so they have to change
    // along with the setting.
    SelectTool(r.editor.paint, r.settings, r.face, 5);
    r.run(true);
    EXPECT_EQ(r.editor.paint.colours.LeftColor(), kNewTransparent);
    EXPECT_EQ(r.editor.paint.colours.RightColor(), kNewTransparent);
    EXPECT_EQ(r.editor.paint.overlays.Sh.colour, kNewTransparent);
    // PicMouse holds the colours picked by the user apart from the drawing colours, so the left
    // well stays black while LeftColor() is transparent.
    EXPECT_EQ(r.editor.paint.colours.PicMouse(Well::Left), kBlack)
        << "the wells keep the user's colours";

    Recolouring pencil;
    // Here the left colour is set from the mask well with no eraser selected. It then counts as an
    // ordinary chosen colour, so the new setting does not alter it.
    MaskPress(pencil.editor.paint, pencil.settings, pencil.face, kLeftButton);
    pencil.run(true);
    EXPECT_EQ(pencil.editor.paint.colours.LeftColor(), kDefaultTransparent)
        << "a colour taken from the mask well keeps its old value";
    EXPECT_EQ(pencil.face.wells[0], kDefaultTransparent);
}

}  // namespace
}  // namespace tessaro
