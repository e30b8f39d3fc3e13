#include "platform/FlatBorder.h"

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
        control->setProperty("flatBorder", true);
        control->update();
    }
}

}  // namespace tessaro
