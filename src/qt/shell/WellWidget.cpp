/*
 * Draws a colour well and passes mouse presses on to a callback, leaving the stored colour for its
 * owner to change through setColour().
 */
#include "shell/WellWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/QtColour.h"
#include "platform/QtInput.h"

namespace tessaro {

WellWidget::WellWidget(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void WellWidget::setColour(Colour colour) {
    m_colour = colour;
    update();
}

void WellWidget::paintEvent(QPaintEvent* event) {
    // The temporary painter ends with this statement, before QFrame opens its own for the border.
    QPainter(this).fillRect(contentsRect(), ToQColor(m_colour));
    QFrame::paintEvent(event);
}

void WellWidget::mousePressEvent(QMouseEvent* event) {
    if (onPress) onPress(ToButtons(event->button()));
}

}  // namespace tessaro
