/*
 * Draws a push button as the style's bevel with a block of one colour on it. Setting a colour only
 * schedules a repaint, and paintEvent picks it up then.
 */
#include "dialogs/ColourButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/QtColour.h"

namespace tessaro {
namespace {

// The face lies this many pixels inside the button's edge.
constexpr int kFaceInset = 4;

}  // namespace

ColourButton::ColourButton(QWidget* parent) : QPushButton(parent) {}

void ColourButton::setColour(Colour colour) {
    m_colour = colour;
    update();
}

void ColourButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    QRect face = rect().adjusted(kFaceInset, kFaceInset, -kFaceInset, -kFaceInset);
    if (isDown()) face.translate(1, 1);
    painter.fillRect(face, ToQColor(m_colour));
    painter.setPen(palette().color(QPalette::Shadow));
    // A one-pixel pen draws a rectangle one pixel larger than its size, so the -1 keeps the
    // outline on the face.
    painter.drawRect(face.adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Two pixels outside the face still falls within the four-pixel inset, even when pressed.
        focus.rect = face.adjusted(-2, -2, 2, 2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace tessaro
