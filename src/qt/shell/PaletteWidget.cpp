/*
 * Draws the standard colours as a grid and turns mouse positions into grid units for PalettePress
 * and PaletteMove. Painting and pointer both measure from contentsRect, inside the frame, so the
 * colour seen and the position reported agree.
 */
#include "shell/PaletteWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/QtColour.h"
#include "platform/QtInput.h"
#include "shell/ArtworkQt.h"
#include "tools/Palette.h"

namespace tessaro {

PaletteWidget::PaletteWidget(PaintState& paint, Face& face, QWidget* parent)
    : QFrame(parent), m_paint(paint), m_face(face) {
    setObjectName("pic16Color");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Moves arrive with no button held too, so hovering reaches PaletteMove.
    setMouseTracking(true);
    setCursor(CursorNamed("Point"));
}

QPointF PaletteWidget::toUnits(QPointF pixels) const {
    // With contents of 160 x 40 at (1, 1), pixel (61, 31) gives (3.0, 1.5): fourth column, second
    // row.
    const QRect area = contentsRect();
    return {(pixels.x() - area.x()) * 8.0 / area.width(),
            (pixels.y() - area.y()) * 2.0 / area.height()};
}

void PaletteWidget::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 8; ++i) {
            // Cell edges on the same unit grid the pointer uses.
            const int x0 = area.x() + i * area.width() / 8;
            // One cell's right edge is the next one's left, so rounding leaves no gaps: at width
            // 100 the first two span 0 to 12 and 12 to 25.
            const int x1 = area.x() + (i + 1) * area.width() / 8;
            const int y0 = area.y() + row * area.height() / 2;
            const int y1 = area.y() + (row + 1) * area.height() / 2;
            painter.fillRect(QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)),
                             ToQColor(kStandardColours[static_cast<std::size_t>(row * 8 + i)]));
        }
    }
}

void PaletteWidget::mousePressEvent(QMouseEvent* event) {
    const QPointF at = toUnits(event->position());
    PalettePress(m_paint, m_face, ToButtons(event->button()), static_cast<float>(at.x()),
                 static_cast<float>(at.y()));
}

void PaletteWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = toUnits(event->position());
    PaletteMove(m_face, static_cast<float>(at.x()), static_cast<float>(at.y()));
}

}  // namespace tessaro
