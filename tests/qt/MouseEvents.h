#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "view/PicContainer.h"

namespace tessaro::test {

// Delivers one mouse event to `widget` at `pos` (widget pixels), as the window system would.
inline void SendMouse(QWidget* widget, QEvent::Type type, QPointF pos, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, mods);
    QApplication::sendEvent(widget, &event);
}

// A left-button click on the centre of cell (x, y) of the editing view.
inline void ClickCell(PicContainer* view, int x, int y) {
    const double unit = view->pixelsPerUnit();
    const QPointF at((15 * x + 7.5) * unit, (15 * y + 7.5) * unit);
    SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

}  // namespace tessaro::test
