#pragma once

class QWidget;

namespace tessaro {

// Gives a small control a thin flat one-pixel edge in place of a sunken or raised one.
void FlatBorder(QWidget* control);

}  // namespace tessaro
