/*
 * Paints a tool button in one of two ways, chosen at each repaint by the dynamic property
 * flatBorder: unset or false leaves it to QToolButton, true fills a face, draws an edge and
 * centres an arrow or an icon on it. Colours come from the widget's palette.
 */
#include "shell/FlatButton.h"

#include <QPainter>
#include <QStyleOption>

namespace tessaro {

FlatButton::FlatButton(QWidget* parent) : QToolButton(parent) {
    setAttribute(Qt::WA_Hover);  // repaint on enter and leave
}

void FlatButton::paintEvent(QPaintEvent* event) {
    if (!property("flatBorder").toBool()) return QToolButton::paintEvent(event);
    const QPalette& colours = palette();
    const bool down = isDown() || isChecked();
    QColor face = colours.color(QPalette::Button);
    QColor edge = colours.color(QPalette::Dark);
    // The order ranks the states: disabled beats down, and down beats hover, so a checked button
    // under the pointer keeps the Midlight face.
    if (!isEnabled()) {
        edge = colours.color(QPalette::Mid);
    } else if (down) {
        face = colours.color(QPalette::Midlight);
        edge = colours.color(QPalette::Shadow);
    } else if (underMouse()) {
        face = colours.color(QPalette::Light);
    }
    QPainter painter(this);
    painter.fillRect(rect(), face);
    painter.setPen(edge);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size: a
    // width of 24 is passed as 23 to cover columns 0 to 23.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    if (arrowType() != Qt::NoArrow) {
        QStyleOption arrow;
        arrow.initFrom(this);
        // Half the shorter side: a 30 x 20 button gets a 10 x 10 arrow.
        const int side = std::min(width(), height()) / 2;
        arrow.rect = QRect(0, 0, side, side);
        arrow.rect.moveCenter(rect().center());
        const QStyle::PrimitiveElement element =
            arrowType() == Qt::UpArrow     ? QStyle::PE_IndicatorArrowUp
            : arrowType() == Qt::DownArrow ? QStyle::PE_IndicatorArrowDown
            : arrowType() == Qt::LeftArrow ? QStyle::PE_IndicatorArrowLeft
                                           : QStyle::PE_IndicatorArrowRight;
        style()->drawPrimitive(element, &arrow, &painter, this);
        return;
    }
    const QPixmap picture =
        icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const QPoint at((width() - picture.width()) / 2, (height() - picture.height()) / 2);
    painter.drawPixmap(at, picture);
}

}  // namespace tessaro
