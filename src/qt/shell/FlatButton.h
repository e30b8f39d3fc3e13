#pragma once

#include <QToolButton>

namespace tessaro {

// A tool-panel button. Once FlatBorder has marked it, it draws itself with a thin flat
// one-pixel edge: the button face, lighter under the pointer, darker while pressed or
// checked, its icon or arrow centred, a dotted frame while it has the keyboard focus. Unmarked,
// it looks like any tool button. Space and Enter click it, showing the press; in a button group
// the arrow keys move the focus within the group.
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
