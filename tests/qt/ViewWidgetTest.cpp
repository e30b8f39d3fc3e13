#include <gtest/gtest.h>

#include <QLabel>

#include "platform/QtColour.h"
#include "qt/MouseEvents.h"
#include "qt/TestWindow.h"
#include "shell/Form1.h"
#include "tools/ViewUnits.h"
#include "view/PicContainer.h"

namespace tessaro {
namespace {

using test::SendMouse;

// Screen pixel of the centre of cell `cell` on `view`.
double CellCentre(const PicContainer* view, int cell) {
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
    SendMouse(view, QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(editor.document.picReal.pixel(6, 3), kBlack);
    EXPECT_FALSE(editor.document.picReal.hasPicture());
    EXPECT_EQ(view->content().pixelColor(b.toPoint()), QColor(Qt::black)) << "cell painted";
    SendMouse(view, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);

    EXPECT_EQ(editor.document.picReal.pixel(2, 3), kBlack);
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
    EXPECT_EQ(panel1->text(), " 1,1");
    EXPECT_EQ(panel3->text(), "Trasparente");
    EXPECT_TRUE(window.editor().paint.overlays.Sh.visible);

    QWidget* tools = window.findChild<QWidget*>("PicTool");
    SendMouse(tools, QEvent::MouseMove, {5, 300}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(panel1->text(), "");
    EXPECT_EQ(panel3->text(), "Trasparente");
    EXPECT_FALSE(window.editor().paint.overlays.Sh.visible);
}

}  // namespace
}  // namespace tessaro
