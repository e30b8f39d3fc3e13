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
// content between repaints: the icon last painted and its grid dots, from which any area is made
// again, and, from a freehand stroke's first cell to the next whole repaint, the content itself
// in device pixels with the cells painted. It draws the overlays `Sh`, `Line1` and `Square`
// above it. Pointer events go to the stroke frame.
class PicContainer : public QWidget {
    Q_OBJECT
  public:
    PicContainer(StrokeParts stroke, QWidget* parent);

    // Whole repaint from `image`, with the grid dots when `grid`, in device pixels: each device
    // pixel shows one document pixel, each dot is the device pixel nearest its unit position.
    void paintView(const Image32& image, bool grid, Colour gridColour);
    // A filled square into the held content, edges included, in view units; the content is
    // held from the first square after a whole repaint.
    void paintSquare(float left, float top, float right, float bottom, Colour colour);
    // Repaints `areas` (view units, the overlays' bare geometry) with the pens' reach around
    // them; the rest of the view stays as painted.
    void repaintOverlays(const std::vector<UnitRect>& areas);
    // The content in device pixels, as the screen shows it without overlays.
    QImage content() const;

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
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The view's size in device pixels, the size of its content.
    QSize deviceSize() const;
    QPointF toUnits(QPointF pixels) const;
    QRectF toPixels(float left, float top, float width, float height) const;

    // What a device row of the grid holds: dots of a horizontal line, dots down the vertical
    // lines, or both.
    static constexpr unsigned char kRowOfLine = 1, kRowOfDots = 2;
    struct Grid {
        const GridPlaces& places;
        const std::vector<unsigned char>& rows;
    };
    // The grid of a view of `pixels` device pixels: its places and what each device row holds.
    Grid grid(QSize pixels) const;
    // Device columns of `pixels` mapped to document columns, on a view of `whole` pixels.
    static std::vector<int> sourceColumns(const QRect& pixels, QSize whole);
    // Writes the content's device pixels `pixels`, of a view of `whole`, into `target` from its
    // top left; `sourceColumn` from sourceColumns(pixels, whole).
    void render(QImage& target, const QRect& pixels, QSize whole,
                const std::vector<int>& sourceColumn) const;
    // Makes m_content at the device size unless it is held already; false when it cannot.
    bool hold();

    StrokeParts m_stroke;
    // The last whole repaint's icon and grid; m_painted is false until one at this size.
    Image32 m_image;
    bool m_grid = false;
    Colour m_gridColour = kBlack;
    bool m_keyboardFocus = false;  // the focus came by Tab: a frame shows it
    bool m_painted = false;
    // Held only while a stroke's cells are painted over the icon: null otherwise.
    QImage m_content;
    // The grid of the last size asked for.
    mutable GridPlaces m_gridPlaces;
    mutable std::vector<unsigned char> m_gridRows;
    mutable QSize m_gridSize;
};

}  // namespace tessaro
