#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "document/Image32.h"
#include "tools/StrokeFrame.h"
#include "tools/ViewUnits.h"
#include "window/Face.h"

namespace tessaro {

// The editing view `picContainer`: 481 x 481 units over any square size. It keeps its painted
// content (the enlarged image, grid dots, cells a freehand stroke paints) between repaints and
// draws the overlays `Sh`, `Line1` and `Square` above it. Pointer events go to the stroke frame.
class PicContainer : public QWidget {
    Q_OBJECT
  public:
    PicContainer(StrokeParts stroke, QWidget* parent);

    // Whole repaint from `image`, with the grid dots when `grid`, in device pixels: each device
    // pixel shows one document pixel, each dot is the device pixel nearest its unit position.
    void paintView(const Image32& image, bool grid, Colour gridColour);
    // A filled square into the held content, edges included, in view units.
    void paintSquare(float left, float top, float right, float bottom, Colour colour);
    // Repaints `areas` (view units, the overlays' bare geometry) with the pens' reach around
    // them; the rest of the view stays as painted.
    void repaintOverlays(const std::vector<UnitRect>& areas);
    // The held content in device pixels, as the screen shows it without overlays.
    const QImage& content() const { return m_content; }

    // Logical screen pixels of view units at the current size.
    double pixelsPerUnit() const;

    // Receives the local paths of files dropped on the view, in the order given.
    std::function<void(const std::vector<std::string>&)> onDrop;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The view's size in device pixels, the size of the held content.
    QSize deviceSize() const;
    QPointF toUnits(QPointF pixels) const;
    QRectF toPixels(float left, float top, float width, float height) const;

    StrokeParts m_stroke;
    QImage m_content;
    std::vector<GridDot> m_gridDots;
    QSize m_gridSize;
};

}  // namespace tessaro
