#pragma once

class QWidget;

namespace tessaro {

// Gives a small control a thin flat one-pixel edge in place of a sunken or raised one. Buttons
// take the look from kFlatButtonStyle, which a parent of theirs must carry (one style sheet
// parsed once, not one per button); a pressed or checked button shows a darker face.
void FlatBorder(QWidget* control);

extern const char* const kFlatButtonStyle;

}  // namespace tessaro
