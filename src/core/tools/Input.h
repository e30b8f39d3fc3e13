#pragma once

namespace tessaro {

// Mouse buttons as bits: a press or release names one, a move carries the set held.
enum MouseButton : int { kNoButton = 0, kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

// Keyboard modifiers as bits.
enum KeyModifier : int { kNoKey = 0, kShiftKey = 1, kCtrlKey = 2, kAltKey = 4 };

// Exactly Ctrl among Shift, Ctrl and Alt: what makes shapes filled.
constexpr bool OnlyCtrl(int modifiers) {
    return (modifiers & (kShiftKey | kCtrlKey | kAltKey)) == kCtrlKey;
}

}  // namespace tessaro
