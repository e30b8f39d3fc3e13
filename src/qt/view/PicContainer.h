#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/ViewModel.h"
#include "tools/ViewUnits.h"
#include "window/ViewSink.h"

namespace tessaro {

// The editing view `picContainer`: 481 x 481 units over any square size. It draws, when it
// paints, what its model holds: the picture shown with its grid dots, in device pixels (each
// device pixel shows one document pixel, each dot is the device pixel nearest its unit
// position), the squares a freehand stroke painted over it, and above them the overlays `Sh`,
// `Line1` and `Square`. The core tells it which areas changed; it repaints only those, and of a
// new picture only the cells that differ from the last one and where the stroke's squares were.
// It keeps the grid's places and the last picture (4 KB); each repainted area is made again
// from the icon and the squares. Its gestures go to the callbacks below; it changes nothing of
// the editor itself.
class PicContainer : public QWidget, public ViewSink {
    Q_OBJECT
  public:
    PicContainer(ViewModel model, QWidget* parent);

    void pictureChanged() override;
    void squarePainted(const UnitRect& area) override;
    // Repaints `areas` with the pens' reach around them; the rest of the view stays as painted.
    void overlaysChanged(const std::vector<UnitRect>& areas) override;

    // The content in device pixels, as the screen shows it without overlays.
    QImage content() const;

    // Logical screen pixels of view units at the current size.
    double pixelsPerUnit() const;

    // The pointer's button `button` went down or up, or it moved with `buttons` held: positions
    // in view units, buttons and modifiers as tools/Input.h gives them.
    std::function<void(int button, int modifiers, float x, float y)> onPress, onRelease;
    std::function<void(int buttons, int modifiers, float x, float y)> onMove;
    // The pointer left the view.
    std::function<void()> onLeave;
    // The view took a new size: the picture it shows is to be made again.
    std::function<void()> onResize;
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
    // Paints the model's squares over `target`, which holds device pixels `pixels` of a view of
    // `whole` from its top left.
    void paintSquares(QImage& target, const QRect& pixels, QSize whole) const;
    // The logical pixels a repaint of `area` (view units) covers on a view of `whole` device
    // pixels, with a pixel around it against rounding.
    QRect areaToRepaint(const UnitRect& area, QSize whole) const;

    ViewModel m_model;
    bool m_keyboardFocus = false;  // the focus came by Tab: a frame shows it
    // The picture the last whole repaint of the model showed, against which the next one is
    // compared, and where the stroke's squares have shown since.
    struct Drawn {
        bool painted = false;
        Image32 image;
        bool grid = false;
        Colour gridColour = kBlack;
        QSize size;
    };
    Drawn m_drawn;
    QRegion m_squaresShown;
    int m_squaresPainted = 0;
    // The grid of the last size asked for.
    mutable GridPlaces m_gridPlaces;
    mutable std::vector<unsigned char> m_gridRows;
    mutable QSize m_gridSize;
};

}  // namespace tessaro
