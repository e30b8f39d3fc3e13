/*
 * Sends mouse events to the drawing view and reads back the pixels, document state and panel texts
 * that result. The window tests run the full path: an event on the view reaches the editor, and
 * its effect comes back as a document pixel, a label or a painted cell. The last test builds the
 * view alone on a model of local objects, changes those objects by hand and then tells the view.
 * Cell numbers become screen pixels through the view's own scale, so those positions hold at
 * whatever size the window gives it.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "platform/QtColour.h"
#include "qt/MouseEvents.h"
#include "qt/TestWindow.h"
#include "shell/Form1.h"
#include "tools/ViewModel.h"
#include "tools/ViewUnits.h"
#include "view/PicContainer.h"
#include "window/ViewState.h"

namespace tessaro {
namespace {

using test::SendMouse;

// Screen pixel of the centre of cell `cell` on `view`.
double CellCentre(const PicContainer* view, int cell) {
    // The qualified name is needed: inside this unnamed namespace the plain name finds the
    // two-argument function and hides the one-argument one.
    return tessaro::CellCentre(cell) * view->pixelsPerUnit();
}

TEST(View, ADragOfThePencilChangesTheDocumentAndCommitsAtTheRelease) {
    test::TestWindow w;
    Form1& window = *w;
    PicContainer* view = window.view();
    Editor& editor = window.editor();
    const QPointF a(CellCentre(view, 2), CellCentre(view, 3));
    const QPointF b(CellCentre(view, 6), CellCentre(view, 3));

    SendMouse(view, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    // The pointer jumps from cell (2,3) to (6,3) in one move. No button causes a move, so the held
    // one travels only in the last argument.
    SendMouse(view, QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(editor.document.picReal.pixel(6, 3), kBlack);
    // Before the release the pixel is already in the working image, but nothing is committed.
    EXPECT_FALSE(editor.document.picReal.hasPicture());
    EXPECT_EQ(view->content().pixelColor(b.toPoint()), QColor(Qt::black)) << "cell painted";
    SendMouse(view, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);

    EXPECT_EQ(editor.document.picReal.pixel(2, 3), kBlack);
    // Cell 4 lies between the two reported positions and stays transparent: the pencil marks where
    // events arrive and does not join them.
    EXPECT_EQ(editor.document.picReal.pixel(4, 3), editor.settings.TransparentColor);
    ASSERT_TRUE(editor.document.picReal.hasPicture());
    EXPECT_EQ(editor.document.picReal.committed()->image, editor.document.picReal.image());
    EXPECT_TRUE(editor.document.Modified);
    EXPECT_FALSE(editor.paint.Drawing);
}

TEST(View, RepaintEnlargesTheImageAndDotsTheGrid) {
    test::TestWindow w;
    Form1& window = *w;
    window.resize(700, 560);
    PicContainer* view = window.view();
    const QImage& content = view->content();
    ASSERT_EQ(content.size(), view->size());
    const QColor grid = ToQColor(window.editor().settings.GridColor);
    const QColor ground = ToQColor(window.editor().settings.TransparentColor);
    EXPECT_EQ(content.pixelColor(0, 0), grid);
    const int last = qRound(480 * view->pixelsPerUnit());
    EXPECT_EQ(content.pixelColor(last, last), grid);
    EXPECT_EQ(content.pixelColor(qRound(tessaro::CellCentre(0) * view->pixelsPerUnit()), 20),
              ground);

    window.editor().viewState.ShowGrid = false;
    // No repaint is asked for after the flag changes; the new size and the showing have to bring
    // it. Pixel (0,0), a grid dot before, then takes the ground colour.
    window.resize(600, 500);
    window.show();
    const QImage resized = view->content();
    ASSERT_EQ(resized.size(), view->size());
    EXPECT_EQ(resized.pixelColor(0, 0), ground);
}

TEST(View, MovesOverTheViewAndTheBarePanelDriveTheReadouts) {
    test::TestWindow w;
    Form1& window = *w;
    PicContainer* view = window.view();
    SendMouse(view, QEvent::MouseMove, {CellCentre(view, 0), CellCentre(view, 0)}, Qt::NoButton,
              Qt::NoButton);
    auto* panel1 = window.findChild<QLabel*>("Panel1");
    auto* panel3 = window.findChild<QLabel*>("Panel3");
    ASSERT_TRUE(panel1 && panel3);
    // The readout counts from 1, so cell (0,0) reads as 1,1 after a blank.
    EXPECT_EQ(panel1->text(), " 1,1");
    EXPECT_EQ(panel3->text(), "Trasparente");
    EXPECT_TRUE(window.editor().paint.overlays.Sh.visible);

    QWidget* tools = window.findChild<QWidget*>("PicTool");
    // Bare panel, between the tools' buttons and the history's, whatever the number of tools.
    SendMouse(tools, QEvent::MouseMove, {90, 300}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(panel1->text(), "");
    // Leaving the drawing empties the position and hides the marker, but the colour name stays.
    EXPECT_EQ(panel3->text(), "Trasparente");
    EXPECT_FALSE(window.editor().paint.overlays.Sh.visible);
}

// The view needs no editor: it draws what its model holds, told only which areas changed, and
// its paints leave the model as they found it.
TEST(View, DrawsItsModelAloneAndItsPaintsLeaveTheModelAsItWas) {
    Settings settings;
    ViewState state;
    Overlays overlays;
    // The view sees later changes to these objects, so they are declared first and outlive it.
    PicContainer view(ViewModel{state.shown, overlays, settings}, nullptr);
    view.resize(481, 481);
    const auto at = [&](int x, int y) { return view.content().pixelColor(x, y); };
    EXPECT_EQ(at(100, 100), ToQColor(settings.TransparentColor)) << "before any picture";

    const Colour ground = Rgb(10, 20, 30);
    state.shown.painted = true;
    state.shown.repaints = 1;
    state.shown.image = Image32(ground);
    view.pictureChanged();
    EXPECT_EQ(at(15, 15), ToQColor(ground));

    state.shown.grid = true;
    state.shown.gridColour = Rgb(200, 0, 0);
    // The area holds two corners, both included: (15,15) and (30,30) turn white while (31,31)
    // keeps the ground.
    state.shown.squares.push_back({{15, 15, 30, 30}, kWhite});
    view.squarePainted(state.shown.squares.back().area);
    EXPECT_EQ(at(15, 15), QColor(Qt::white)) << "the dots on its edges are covered";
    EXPECT_EQ(at(30, 30), QColor(Qt::white));
    EXPECT_EQ(at(45, 15), QColor(200, 0, 0)) << "the grid of the picture shown";
    EXPECT_EQ(at(31, 31), ToQColor(ground));

    overlays.Sh = {true, 61, 61, 15, Rgb(0, 0, 200)};
    // A copy taken before grab(), which paints the widget, so that a paint that altered the model
    // would show below.
    const ShownPicture before = state.shown;
    const QImage screen = view.grab().toImage();
    EXPECT_EQ(screen.pixelColor(66, 66), QColor(0, 0, 200)) << "the marker over the content";
    EXPECT_EQ(screen.pixelColor(20, 20), QColor(Qt::white));
    EXPECT_EQ(state.shown.squares, before.squares);
    EXPECT_EQ(state.shown.repaints, before.repaints);
    EXPECT_EQ(state.shown.image, before.image);

    // A new picture: the squares held over the old one are gone.
    state.shown.squares.clear();
    state.shown.image = Image32(kBlack);
    ++state.shown.repaints;
    view.pictureChanged();
    // This pixel was white under the old square, so black shows that nothing of it is left.
    EXPECT_EQ(at(20, 20), QColor(Qt::black));
}

}  // namespace
}  // namespace tessaro
