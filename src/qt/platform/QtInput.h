/*
 * Translates Qt's mouse button and keyboard modifier flags into the int bit masks of
 * tools/Input.h.
 */
#pragma once

#include <QMouseEvent>

#include "tools/Input.h"

namespace tessaro {

inline int ToButtons(Qt::MouseButtons buttons) {
    int bits = 0;
    if (buttons & Qt::LeftButton) bits |= kLeftButton;
    if (buttons & Qt::RightButton) bits |= kRightButton;
    // Any button other than left and right counts as middle: left plus a side button gives
    // kLeftButton | kMiddleButton.
    if (buttons & ~(Qt::LeftButton | Qt::RightButton)) bits |= kMiddleButton;
    return bits;
}

inline int ToModifiers(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= kShiftKey;
    if (modifiers & Qt::ControlModifier) bits |= kCtrlKey;
    if (modifiers & Qt::AltModifier) bits |= kAltKey;
    return bits;
}

}  // namespace tessaro
