#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/QtColour.h"
#include "qt/Find.h"
#include "qt/MouseEvents.h"
#include "qt/TestWindow.h"
#include "shell/Form1.h"
#include "shell/PreviewWidget.h"
#include "shell/ToolPanel.h"
#include "view/PicContainer.h"
#include "window/ViewState.h"

// What a stroke costs outside the view: the tool panel and the status bar stay as they are,
// only the preview and the panels whose text changes repaint.
namespace tessaro {
namespace {

using test::Find;
using test::Pointer;

// Counts the events of one kind a widget gets, and the region its paints cover.
class EventCount : public QObject {
  public:
    EventCount(QWidget* widget, QEvent::Type type) : m_widget(widget), m_type(type) {
        widget->installEventFilter(this);
    }
    ~EventCount() override { m_widget->removeEventFilter(this); }
    int count = 0;
    QRegion painted;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == m_type) {
            ++count;
            if (m_type == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

  private:
    QWidget* m_widget;
    QEvent::Type m_type;
};

// Lets every posted event and repaint through.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

TEST(StrokeCost, APencilStrokePaintsNoPartOfTheToolPanelAndNeverRelaysTheStatusBar) {
    test::TestWindow w;
    Form1& window = *w;
    Pointer pointer;
    auto* pencil = Find<QToolButton>(window, "OptTool0");
    pointer.click(pencil, QPointF(17, 17), Qt::LeftButton);
    ASSERT_EQ(window.editor().paint.CurrentTool, 0);
    PicContainer* view = window.view();
    pointer.move(view, test::CellCentre(view, 1, 1));
    Settle();

    pointer.press(view, test::CellCentre(view, 1, 1), Qt::LeftButton);
    Settle();

    auto* panel = Find<ToolPanel>(window, "PicTool");
    auto* preview = Find<PreviewWidget>(window, "picReal");
    QStatusBar* bar = window.statusBar();
    auto* cell = Find<QLabel>(window, "Panel1");
    {
        const EventCount panelPaints(panel, QEvent::Paint);
        const EventCount previewPaints(preview, QEvent::Paint);
        const EventCount barLayouts(bar, QEvent::LayoutRequest);
        const EventCount cellPaints(cell, QEvent::Paint);
        // Over cells of one-digit and two-digit readouts: the cell panel's text changes
        // width, the preview changes at each new cell.
        for (int i = 2; i < 30; i += 3) {
            pointer.move(view, test::CellCentre(view, i, i / 2));
            Settle();
        }
        // The counters see what happens: the preview and the readout did repaint.
        EXPECT_GT(previewPaints.count, 0);
        EXPECT_GT(cellPaints.count, 0);
        const QRect previewArea = preview->geometry();
        EXPECT_TRUE((panelPaints.painted - QRegion(previewArea)).isEmpty())
            << panelPaints.count << " paints of the tool panel, bounds "
            << panelPaints.painted.boundingRect().x() << ","
            << panelPaints.painted.boundingRect().y() << " "
            << panelPaints.painted.boundingRect().width() << "x"
            << panelPaints.painted.boundingRect().height();
        // The preview paints every pixel of its own: nothing of the panel beneath it either.
        EXPECT_EQ(panelPaints.count, 0);
        EXPECT_EQ(barLayouts.count, 0);
    }
    pointer.release(view, test::CellCentre(view, 29, 14), Qt::LeftButton);
}

// The preview shows the document's image pixel for pixel.
void ExpectPreviewShows(Form1& window, PreviewWidget& preview) {
    const QImage shown = preview.grab().toImage();
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            ASSERT_EQ(shown.pixel(x, y) & 0xffffff,
                      ToQRgb(window.editor().document.picReal.pixel(x, y)) & 0xffffff)
                << "pixel " << x << "," << y;
}

TEST(StrokeCost, ThePreviewAndTheViewRepaintOnlyWhenTheIconChangesAndThePreviewShowsIt) {
    test::TestWindow w;
    Form1& window = *w;
    Pointer pointer;
    PicContainer* view = window.view();
    auto* preview = Find<PreviewWidget>(window, "picReal");
    const Colour left = window.editor().paint.colours.LeftColor();
    pointer.move(view, test::CellCentre(view, 3, 3));
    pointer.press(view, test::CellCentre(view, 3, 3), Qt::LeftButton);
    Settle();
    {
        // The pencil paints its cell again at each move within it: nothing new to show, in the
        // preview or in the view.
        const EventCount paints(preview, QEvent::Paint);
        const EventCount viewPaints(view, QEvent::Paint);
        for (int i = 1; i <= 3; ++i) {
            pointer.move(view, test::CellCentre(view, 3, 3) + QPointF(i, 0));
            Settle();
        }
        EXPECT_EQ(paints.count, 0);
        EXPECT_EQ(viewPaints.count, 0);
    }
    {
        const EventCount paints(preview, QEvent::Paint);
        const EventCount viewPaints(view, QEvent::Paint);
        pointer.move(view, test::CellCentre(view, 4, 3));
        Settle();
        EXPECT_EQ(paints.count, 1);
        EXPECT_GT(viewPaints.count, 0);
    }
    pointer.release(view, test::CellCentre(view, 4, 3), Qt::LeftButton);
    Settle();
    ExpectPreviewShows(window, *preview);
    EXPECT_EQ(window.editor().document.picReal.pixel(4, 3), left);

    // A whole repaint of the view, as after opening an icon, shows the new image too.
    Image32 picture;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            picture.setPixel(x, y, Rgb(8 * x, 8 * y, 77));
    window.editor().document.picReal.image() = picture;
    RefreshView(window.editor().view());
    Settle();
    ExpectPreviewShows(window, *preview);
}

TEST(StrokeCost, ATextThatDoesNotChangeRepaintsNoStatusPanel) {
    test::TestWindow w;
    Form1& window = *w;
    Pointer pointer;
    PicContainer* view = window.view();
    // Two points in one cell: the second move shows the same readouts.
    const QPointF centre = test::CellCentre(view, 5, 5);
    pointer.move(view, centre);
    Settle();
    std::vector<std::unique_ptr<EventCount>> paints;
    for (int i = 1; i <= 5; ++i)
        paints.push_back(std::make_unique<EventCount>(
            Find<QLabel>(window, QString("Panel%1").arg(i)), QEvent::Paint));
    pointer.move(view, centre + QPointF(1, 1));
    Settle();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(paints[static_cast<std::size_t>(i)]->count, 0) << "Panel" << i + 1;
}

TEST(StrokeCost, TheToolPanelsShadingIsBuiltOncePerWidthAndShowsDownThePanel) {
    test::TestWindow w;
    Form1& window = *w;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* panel = Find<ToolPanel>(window, "PicTool");
    panel->repaint();
    const qint64 first = panel->shading().cacheKey();
    ASSERT_FALSE(panel->shading().isNull());
    EXPECT_EQ(panel->shading().size(), QSize(panel->width(), 1));
    panel->repaint();
    panel->repaint(QRect(0, 0, 10, 10));
    EXPECT_EQ(panel->shading().cacheKey(), first);
    // A taller window: the same row serves.
    window.resize(window.width(), window.height() + 40);
    Settle();
    panel->repaint();
    EXPECT_EQ(panel->shading().cacheKey(), first);

    // Each row of the panel, bare of its controls, is the shading's row.
    const QImage row = panel->shading();
    const QImage shown = panel->grab().toImage();
    for (int y : {0, 1, panel->height() / 2, panel->height() - 1})
        for (int x = 0; x < panel->width(); ++x) {
            const auto children = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            if (std::any_of(children.begin(), children.end(), [&](const QWidget* child) {
                    return child->isVisible() && child->geometry().contains(x, y);
                }))
                continue;
            ASSERT_EQ(shown.pixel(x, y) & 0xffffff, row.pixel(x, 0) & 0xffffff)
                << "pixel " << x << "," << y;
        }

    panel->resize(panel->width() + 20, panel->height());
    panel->repaint();
    EXPECT_NE(panel->shading().cacheKey(), first);
    EXPECT_EQ(panel->shading().size(), QSize(panel->width(), 1));
    const qint64 wider = panel->shading().cacheKey();
    panel->repaint();
    EXPECT_EQ(panel->shading().cacheKey(), wider);
}

}  // namespace
}  // namespace tessaro
