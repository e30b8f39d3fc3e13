#include "platform/FlatBorder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace tessaro {

const char* const kFlatPushButtonStyle =
    "QPushButton[flatBorder=\"true\"] { border: 1px solid palette(dark);"
    " background: palette(button); }"
    "QPushButton[flatBorder=\"true\"]:default { border: 1px solid palette(shadow); }"
    "QPushButton[flatBorder=\"true\"]:focus { border: 1px solid palette(highlight); }"
    "QPushButton[flatBorder=\"true\"]:hover { background: palette(light); }"
    "QPushButton[flatBorder=\"true\"]:pressed { background: palette(midlight);"
    " border: 1px solid palette(shadow); }";

void FlatBorder(QWidget* control) {
    if (auto* frame = qobject_cast<QFrame*>(control)) {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        return;
    }
    if (qobject_cast<QAbstractButton*>(control)) {
        control->setProperty(kFlatBorderProperty, true);
        control->update();
    }
}

FlatButton::FlatButton(QWidget* parent) : QToolButton(parent) {
    setAttribute(Qt::WA_Hover);  // repaint on enter and leave
    setFocusPolicy(Qt::TabFocus);
}

void FlatButton::paintEvent(QPaintEvent* event) {
    if (!property(kFlatBorderProperty).toBool()) return QToolButton::paintEvent(event);
    const QPalette& colours = palette();
    const bool down = isDown() || isChecked();
    QColor face = colours.color(QPalette::Button);
    QColor edge = colours.color(QPalette::Dark);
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
    // The edge: a pixel along each side, filled inside the bounds. A pen's line is centred on
    // its pixel's middle, so at ratios above 1 the right and bottom edge stopped short of the
    // bounds and left a line of the face beyond them.
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), edge);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), edge);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), edge);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), edge);

    if (arrowType() != Qt::NoArrow) {
        QStyleOption arrow;
        arrow.initFrom(this);
        const int side = std::min(width(), height()) / 2;
        arrow.rect = QRect(0, 0, side, side);
        arrow.rect.moveCenter(rect().center());
        const QStyle::PrimitiveElement element =
            arrowType() == Qt::UpArrow     ? QStyle::PE_IndicatorArrowUp
            : arrowType() == Qt::DownArrow ? QStyle::PE_IndicatorArrowDown
            : arrowType() == Qt::LeftArrow ? QStyle::PE_IndicatorArrowLeft
                                           : QStyle::PE_IndicatorArrowRight;
        style()->drawPrimitive(element, &arrow, &painter, this);
    } else {
        drawPicture(painter);
    }
    if (hasFocus()) {
        // The keyboard focus: a dotted frame inside the edge, in the edge's flat look.
        painter.setPen(QPen(colours.color(QPalette::Shadow), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // Its line centred on the middle of the third pixel from each side: even at any ratio.
        painter.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
    }
}

void FlatButton::drawPicture(QPainter& painter) const {
    // The picture in device pixels, one to one, at whole device pixels: sharp at any ratio.
    const qreal ratio = devicePixelRatioF();
    QPixmap picture =
        icon().pixmap(iconSize(), ratio, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    if (picture.isNull()) return;
    picture.setDevicePixelRatio(1);
    const QPoint at(qRound((width() * ratio - picture.width()) / 2),
                    qRound((height() * ratio - picture.height()) / 2));
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawPixmap(at, picture);
    painter.restore();
}

void FlatButton::keyPressEvent(QKeyEvent* event) {
    // Enter does what Space and a click do, showing the press.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        if (isEnabled()) animateClick();
        return;
    }
    // In a group the arrows move the focus to the previous or next button, round, and select
    // nothing: Space or Enter does.
    const int key = event->key();
    if (group() && event->modifiers() == Qt::NoModifier &&
        (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down)) {
        const QList<QAbstractButton*> buttons = group()->buttons();
        const qsizetype count = buttons.size();
        const qsizetype step = key == Qt::Key_Left || key == Qt::Key_Up ? count - 1 : 1;
        for (qsizetype i = (buttons.indexOf(this) + step) % count; buttons[i] != this;
             i = (i + step) % count)
            if (buttons[i]->isEnabled() && buttons[i]->isVisible()) {
                buttons[i]->setFocus(Qt::TabFocusReason);
                break;
            }
        return;
    }
    QToolButton::keyPressEvent(event);
}

}  // namespace tessaro
