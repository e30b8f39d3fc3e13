#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "tools/ViewUnits.h"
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
    const QPointF at(tessaro::CellCentre(x) * unit, tessaro::CellCentre(y) * unit);
    SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// The mouse as the window system drives it: every event goes to the top-level window, and Qt
// hands it to the widget under the pointer, or, while a button is held, to the widget that
// took the press; moves without a button reach only widgets that track the mouse. Positions
// are given in `widget`'s pixels; widgets receive them rounded to whole pixels, as from a
// mouse. One Pointer keeps the buttons it holds.
class Pointer {
  public:
    void press(QWidget* widget, QPointF at, Qt::MouseButton button,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        m_held |= button;
        deliver(widget, at, button, QEvent::MouseButtonPress, mods);
    }
    void move(QWidget* widget, QPointF at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        deliver(widget, at, Qt::NoButton, QEvent::MouseMove, mods);
    }
    void release(QWidget* widget, QPointF at, Qt::MouseButton button,
                 Qt::KeyboardModifiers mods = Qt::NoModifier) {
        m_held &= ~Qt::MouseButtons(button);
        deliver(widget, at, button, QEvent::MouseButtonRelease, mods);
    }
    void click(QWidget* widget, QPointF at, Qt::MouseButton button,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        press(widget, at, button, mods);
        release(widget, at, button, mods);
    }

  private:
    void deliver(QWidget* widget, QPointF at, Qt::MouseButton button, QEvent::Type type,
                 Qt::KeyboardModifiers mods) {
        QWidget* top = widget->window();
        QWindow* window = top->windowHandle();
        if (!window) return;
        const QPointF local = widget->mapTo(top, at);
        // Far apart in time, so no two presses make a double click.
        timestamp() += 1000;
        qt_handleMouseEvent(window, local, window->mapToGlobal(local), m_held, button, type, mods,
                            timestamp());
        QApplication::processEvents();
    }
    static int& timestamp() {
        static int now = 0;
        return now;
    }

    Qt::MouseButtons m_held;
};

// The centre of cell (column, row) of `view`, in its pixels.
inline QPointF CellCentre(const PicContainer* view, int column, int row) {
    const double unit = view->width() / 481.0;
    return {tessaro::CellCentre(column) * unit, tessaro::CellCentre(row) * unit};
}

}  // namespace tessaro::test
