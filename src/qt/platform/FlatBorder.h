#pragma once

#include <QToolButton>

namespace tessaro {

// The flat border: FlatBorder gives a small control a thin flat one-pixel edge in place of a
// sunken or raised one. A frame gets a plain box. A button is marked with the boolean dynamic
// property kFlatBorderProperty set to true, and the marked button draws the edge itself: a
// FlatButton paints it, a push button takes it from kFlatPushButtonStyle, the style sheet of
// the dialog that holds it. The main window has no style sheet, so none slows the start.
inline constexpr const char* kFlatBorderProperty = "flatBorder";

void FlatBorder(QWidget* control);

// The edge FlatButton draws, for the push buttons FlatBorder marked: a style sheet that
// selects them by kFlatBorderProperty.
extern const char* const kFlatPushButtonStyle;

// A tool-panel button. Once FlatBorder has marked it, it draws the thin flat one-pixel edge:
// the button face, lighter under the pointer, darker while pressed or checked, its icon or
// arrow centred, a dotted frame while it has the keyboard focus. Unmarked, it looks like any
// tool button. Space and Enter click it, showing the press; in a button group the arrow keys
// move the focus within the group.
class FlatButton : public QToolButton {
    Q_OBJECT
  public:
    explicit FlatButton(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void drawPicture(QPainter& painter) const;
};

}  // namespace tessaro
