#include "shell/FlatBorder.h"

#include <QAbstractButton>
#include <QFrame>

namespace tessaro {

void FlatBorder(QWidget* control) {
    if (auto* frame = qobject_cast<QFrame*>(control)) {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        return;
    }
    if (qobject_cast<QAbstractButton*>(control)) {
        // A pressed or checked button shows a darker face inside the same thin edge.
        control->setStyleSheet(
            "QToolButton { border: 1px solid palette(dark); background: palette(button); }"
            "QToolButton:hover { background: palette(light); }"
            "QToolButton:pressed, QToolButton:checked { background: palette(midlight);"
            " border: 1px solid palette(shadow); }"
            "QToolButton:disabled { border: 1px solid palette(mid); }");
    }
}

}  // namespace tessaro
