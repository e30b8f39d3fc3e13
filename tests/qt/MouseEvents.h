#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace tessaro::test {

// Delivers one mouse event to `widget` at `pos` (widget pixels), as the window system would.
inline void SendMouse(QWidget* widget, QEvent::Type type, QPointF pos, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, mods);
    QApplication::sendEvent(widget, &event);
}

}  // namespace tessaro::test
