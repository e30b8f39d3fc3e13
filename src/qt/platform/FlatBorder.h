#pragma once

class QWidget;

namespace tessaro {

// Gives a small control a thin flat one-pixel edge in place of a sunken or raised one. A frame
// gets a plain box; a button is marked with the property "flatBorder", which FlatButton draws
// (and a dialog's style sheet may select), so no style sheet slows the start.
void FlatBorder(QWidget* control);

}  // namespace tessaro
