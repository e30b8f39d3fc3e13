/*
 * Tests the editor's commands that flip, turn, invert, clear and shift the icon, together with
 * their effects around the pixels: the repaint, the modified mark, the committed picture and the
 * undo list. Drawn sets up an editor with a recorded drawing and keeps a copy of it, from which
 * the tests work out what they expect after RunImageOperation or ShiftCommand. StartHistory comes
 * before any drawing and AddUndo after it, and the expected numbers of undo entries build on those
 * two. Other tests cover an icon without a picture, where the commands must do nothing, and the
 * way shifts work with undo and redo.
 */
#include "history/ImageOperations.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/Doubles.h"
#include "core/ImageCompare.h"
#include "history/History.h"
#include "tools/ViewCommands.h"

namespace tessaro {
namespace {

using test::SameImage;

// A drawn, recorded, unmodified icon whose pixel (x, y) is Rgb(x, y, 200) except a transparent
// band in row 9.
struct Drawn : test::EditorFixture {
    // The drawing as it was before any operation. It stays unchanged while the document is edited,
    // so expected pixels are taken from here.
    Image32 start;

    Drawn() {
        // Makes the first undo entry, the state before the drawing. AddUndo below makes the
        // second, so one operation brings the list to 3.
        StartHistory(editor.edit());
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                editor.document.picReal.image().setPixel(
                    x, y, y == 9 ? settings.TransparentColor : Rgb(x, y, 200));
        AddUndo(editor.edit());
        RefreshView(editor.view());
        start = editor.document.picReal.image();
        // Cleared last, so that a true value found later comes from the operation under test.
        editor.document.Modified = false;
    }
    Colour was(int x, int y) const { return start.pixel(x, y); }
};

TEST(ImageOperations, EachMovesPixelsByItsRule) {
    struct Case {
        ImageOperation index;
        // Takes the fixture as an argument because each case builds a new one. The lambdas capture
        // nothing, so they convert to a plain function pointer.
        Colour (*rule)(const Drawn&, int, int);  // the new pixel (x, y)
    } cases[] = {
        {kFlipHorizontal, [](const Drawn& d, int x, int y) { return d.was(31 - x, y); }},
        {kFlipVertical, [](const Drawn& d, int x, int y) { return d.was(x, 31 - y); }},
        {kRotateRight, [](const Drawn& d, int x, int y) { return d.was(y, 31 - x); }},
        {kRotateLeft, [](const Drawn& d, int x, int y) { return d.was(31 - y, x); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // A new editor for each case, so the modified mark starts false and the undo list starts
        // at two entries.
        Drawn d;
        RunImageOperation(d.editor.edit(), c.index);
        Image32 expected;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                expected.setPixel(x, y, c.rule(d, x, y));
        EXPECT_TRUE(SameImage(d.editor.document.picReal.image(), expected));
        EXPECT_TRUE(SameImage(d.face.lastRepaint, expected));
        EXPECT_TRUE(d.editor.document.Modified);
        EXPECT_EQ(d.editor.history.UndoList.size(), 3u);
        EXPECT_TRUE(SameImage(d.editor.document.picReal.committed()->image, expected));
    }
}

TEST(ImageOperations, SequencesThatGiveBackTheStart) {
    const std::vector<std::vector<ImageOperation>> sequences = {
        {kFlipHorizontal, kFlipHorizontal},
        {kFlipVertical, kFlipVertical},
        {kRotateRight, kRotateRight, kRotateRight, kRotateRight},
        {kRotateRight, kRotateLeft},
    };
    for (const auto& sequence : sequences) {
        Drawn d;
        for (ImageOperation index : sequence)
            RunImageOperation(d.editor.edit(), index);
        EXPECT_TRUE(SameImage(d.editor.document.picReal.image(), d.start));
        // Two entries come from the fixture. Four right turns therefore end with 6, even though
        // the image is back at its start.
        EXPECT_EQ(d.editor.history.UndoList.size(), 2 + sequence.size())
            << "one entry per operation";
    }
}

// The three sources kept apart: the committed picture, the current image with an unrecorded
// pixel on it, and a shift buffer that holds yet another image.
TEST(ImageOperations, EachReadsItsOwnSource) {
    // A temporary fixture, built only to read the default transparent colour.
    const Colour spared = test::EditorFixture().settings.TransparentColor;
    // Worked out here rather than by calling Invert, so the command is measured against an
    // independent result.
    const auto invert = [spared](const Image32& i) {
        Image32 result = i;
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x)
                if (i.pixel(x, y) != spared) result.setPixel(x, y, i.pixel(x, y) ^ 0xFFFFFF);
        return result;
    };
    // The values serve as indexes into the sources array below, so both must keep the same order.
    enum Source { kCommitted, kCurrent, kShiftBuffer };
    const struct Case {
        const char* name;
        std::function<void(Editor&)> run;
        Source source;
        std::function<Image32(const Image32&)> expected;
    } cases[] = {
        {"flip horizontal", [](Editor& e) { RunImageOperation(e.edit(), kFlipHorizontal); },
         kCommitted, FlipHorizontal},
        {"flip vertical", [](Editor& e) { RunImageOperation(e.edit(), kFlipVertical); }, kCommitted,
         FlipVertical},
        {"turn right", [](Editor& e) { RunImageOperation(e.edit(), kRotateRight); }, kCurrent,
         TurnRight},
        {"turn left", [](Editor& e) { RunImageOperation(e.edit(), kRotateLeft); }, kCurrent,
         TurnLeft},
        {"invert", [](Editor& e) { RunImageOperation(e.edit(), kInvert); }, kCurrent, invert},
        {"shift up", [](Editor& e) { ShiftCommand(e.edit(), Shift::Up); }, kShiftBuffer,
         [](const Image32& i) { return ShiftImage(i, Shift::Up); }},
        {"shift right", [](Editor& e) { ShiftCommand(e.edit(), Shift::Right); }, kShiftBuffer,
         [](const Image32& i) { return ShiftImage(i, Shift::Right); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn d;
        // Makes the three sources differ. The flipped copy has its transparent band in row 22
        // instead of 9, and the white pixel is in the current image only, as no AddUndo follows.
        d.editor.document.PicW = FlipVertical(d.start);
        d.editor.document.picReal.image().setPixel(3, 4, kWhite);
        // Copied before the command runs, because it changes the document.
        const Image32 sources[] = {d.start, d.editor.document.picReal.image(),
                                   d.editor.document.PicW};
        c.run(d.editor);
        // The white pixel at (3, 4) gives a wrong source away: a right turn must carry it to (27,
        // 3), while a horizontal flip reads the committed picture and must show no white at (28,
        // 4).
        const Image32 expected = c.expected(sources[c.source]);
        EXPECT_TRUE(SameImage(d.editor.document.picReal.image(), expected));
        EXPECT_TRUE(SameImage(d.editor.document.picReal.committed()->image, expected))
            << "recorded";
        EXPECT_TRUE(SameImage(d.editor.history.UndoList.back().image, expected));
        EXPECT_TRUE(SameImage(d.face.lastRepaint, expected));
        EXPECT_TRUE(d.editor.document.Modified);
    }
}

TEST(ImageOperations, InvertSparesTheTransparentColourAndCanReachIt) {
    Drawn d;
    const Colour T = d.settings.TransparentColor;
    // Rgb(170, 149, 113), the one colour whose inversion gives the transparent colour.
    const Colour complementOfT = Rgb(255 - 85, 255 - 106, 255 - 142);
    d.editor.document.picReal.image().setPixel(0, 0, kBlack);
    d.editor.document.picReal.image().setPixel(1, 0, complementOfT);
    AddUndo(d.editor.edit());
    RunImageOperation(d.editor.edit(), kInvert);
    EXPECT_EQ(d.editor.document.picReal.pixel(0, 0), kWhite);
    EXPECT_EQ(d.editor.document.picReal.pixel(1, 0), T);
    EXPECT_EQ(d.editor.document.picReal.pixel(4, 9), T) << "transparent pixels stay";
    // The drawing has Rgb(4, 5, 200) here, and 255 minus each channel gives 251, 250 and 55.
    EXPECT_EQ(d.editor.document.picReal.pixel(4, 5), Rgb(251, 250, 55));
    // Black comes back by way of white. Pixel (1, 0) became transparent in the first run, so the
    // second one skips it and its old colour is gone.
    RunImageOperation(d.editor.edit(), kInvert);
    EXPECT_EQ(d.editor.document.picReal.pixel(1, 0), T) << "not its own inverse";
    EXPECT_EQ(d.editor.document.picReal.pixel(0, 0), kBlack);
}

TEST(ImageOperations, ClearLeavesTheStateOfANewIconAndUndoBringsTheDrawingBack) {
    Drawn d;
    d.settings.TransparentColor = Rgb(1, 2, 3);  // changed later: the background stays
    RunImageOperation(d.editor.edit(), kClear);
    EXPECT_TRUE(SameImage(d.editor.document.picReal.image(), Image32(Rgb(85, 106, 142))));
    EXPECT_FALSE(d.editor.document.picReal.hasPicture());
    EXPECT_FALSE(ImageItemsEnabled(d.editor.document));
    EXPECT_TRUE(d.editor.document.Modified);
    // Clearing is recorded as an entry of its own, after the blank start and the drawing. This
    // lets the single Undo below return to the drawing.
    EXPECT_EQ(d.editor.history.UndoList.size(), 3u);

    // Read after the clear, so only repaints caused by the two refused commands would change it.
    const auto repaints = d.face.repaints;
    RunImageOperation(d.editor.edit(), kFlipHorizontal);
    ShiftCommand(d.editor.edit(), Shift::Left);
    EXPECT_EQ(d.face.repaints, repaints) << "nothing to act on";
    EXPECT_EQ(d.editor.history.UndoList.size(), 3u);

    Undo(d.editor.edit());
    EXPECT_TRUE(SameImage(d.editor.document.picReal.image(), d.start));
    EXPECT_TRUE(ImageItemsEnabled(d.editor.document));
}

TEST(ImageOperations, ANewIconRefusesEveryOperation) {
    test::EditorFixture f;
    StartHistory(f.editor.edit());
    // Leaves the icon without a committed picture, the state in which the commands must refuse to
    // act.
    f.editor.document.picReal.setCommitted(std::nullopt);
    for (int index = 0; index < 8; ++index)
        RunImageOperation(f.editor.edit(), static_cast<ImageOperation>(index));
    for (Shift s : {Shift::Up, Shift::Down, Shift::Left, Shift::Right})
        ShiftCommand(f.editor.edit(), s);
    EXPECT_FALSE(f.editor.document.Modified);
    EXPECT_EQ(f.face.repaints, 0);
    // The one entry is from StartHistory, so no refused command was recorded.
    EXPECT_EQ(f.editor.history.UndoList.size(), 1u);
}

TEST(Shifts, APixelLeavingOneEdgeComesBackAtTheOther) {
    struct Case {
        Shift shift;
        // Four pixels start on the edge they move towards and wrap, such as (9, 31) going down to
        // (9, 0). The last lies inside and just moves from (3, 3) to (4, 3).
        int fromX, fromY, toX, toY;
    } cases[] = {
        {Shift::Right, 31, 5, 0, 5}, {Shift::Up, 5, 0, 5, 31},   {Shift::Left, 0, 7, 31, 7},
        {Shift::Down, 9, 31, 9, 0},  {Shift::Right, 3, 3, 4, 3},
    };
    for (const Case& c : cases) {
        test::EditorFixture f;
        StartHistory(f.editor.edit());
        f.editor.document.picReal.image().setPixel(c.fromX, c.fromY, kBlack);
        AddUndo(f.editor.edit());
        RefreshView(f.editor.view());
        ShiftCommand(f.editor.edit(), c.shift);
        Image32 expected(f.settings.TransparentColor);
        expected.setPixel(c.toX, c.toY, kBlack);
        EXPECT_TRUE(SameImage(f.editor.document.picReal.image(), expected))
            << c.fromX << "," << c.fromY;
        // The shift buffer must hold the result too, since the next shift starts from it.
        EXPECT_TRUE(SameImage(f.editor.document.PicW, expected));
        EXPECT_TRUE(f.editor.document.Modified);
        EXPECT_EQ(f.editor.history.UndoList.size(), 3u);
    }
}

TEST(Shifts, ThirtyTwoShiftsOrAPairOfOppositesGiveBackTheStart) {
    for (Shift s : {Shift::Up, Shift::Down, Shift::Left, Shift::Right}) {
        Drawn d;
        // The 32 shifts and the fixture's two entries make 34, so the undo limit has to leave room
        // for them.
        d.settings.UndoLevels = 40;
        for (int i = 0; i < 32; ++i)
            ShiftCommand(d.editor.edit(), s);
        EXPECT_TRUE(SameImage(d.editor.document.picReal.image(), d.start));
        EXPECT_EQ(d.editor.history.UndoList.size(), 34u);
    }
    Drawn d;
    ShiftCommand(d.editor.edit(), Shift::Left);
    ShiftCommand(d.editor.edit(), Shift::Right);
    EXPECT_TRUE(SameImage(d.editor.document.picReal.image(), d.start));

    Undo(d.editor.edit());
    // The start moved one column to the left, with column 31 taken from column 0. Undo removes the
    // right shift alone, so this is what must remain.
    Image32 left;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            left.setPixel(x, y, d.was((x + 1) % 32, y));
    EXPECT_TRUE(SameImage(d.editor.document.picReal.image(), left))
        << "undo: before the last shift";
    Redo(d.editor.edit());
    EXPECT_TRUE(SameImage(d.editor.document.picReal.image(), d.start));
    ShiftCommand(d.editor.edit(), Shift::Up);
    // Moving up brings row 9, the transparent band, to row 8.
    EXPECT_EQ(d.editor.document.picReal.pixel(4, 8), d.settings.TransparentColor)
        << "a shift after redo starts from the redone image";
    // Row 0 wraps to row 31. This check tells the redone image from the undone one: the band looks
    // the same in both, but the image shifted left would give Rgb(5, 0, 200) here instead of
    // Rgb(4, 0, 200).
    EXPECT_EQ(d.editor.document.picReal.pixel(4, 31), d.was(4, 0));
}

}  // namespace
}  // namespace tessaro
