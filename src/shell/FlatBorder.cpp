/*
 * Gives a control a flat edge in one of two ways. A QFrame draws its own border, so its frame
 * style is set directly; a button only gets the flatBorder property, which the selectors in
 * kFlatButtonStyle match. Any other widget is left as it was.
 */
#include "shell/FlatBorder.h"

#include <QAbstractButton>
#include <QFrame>
#include <QStyle>

namespace tessaro {

const char* const kFlatButtonStyle =
    "QToolButton[flatBorder=\"true\"] { border: 1px solid palette(dark);"
    " background: palette(button); }"
    "QToolButton[flatBorder=\"true\"]:hover { background: palette(light); }"
    "QToolButton[flatBorder=\"true\"]:pressed, QToolButton[flatBorder=\"true\"]:checked {"
    " background: palette(midlight); border: 1px solid palette(shadow); }"
    "QToolButton[flatBorder=\"true\"]:disabled { border: 1px solid palette(mid); }";

void FlatBorder(QWidget* control) {
    if (auto* frame = qobject_cast<QFrame*>(control)) {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        return;
    }
    if (qobject_cast<QAbstractButton*>(control)) {
        control->setProperty("flatBorder", true);
        // Already styled buttons take the new look at once.
        if (control->isVisible()) {
            // A style sheet does not look at a changed property again by itself, so the style has
            // to be taken off and put back on.
            control->style()->unpolish(control);
            control->style()->polish(control);
        }
    }
}

}  // namespace tessaro
