#pragma once

#include <QFrame>

namespace tessaro {

struct Editor;

// The palette `pic16Color`: the 16 standard colours in two rows of eight, 8 x 2 units.
class PaletteWidget : public QFrame {
    Q_OBJECT
  public:
    PaletteWidget(Editor& editor, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QPointF toUnits(QPointF pixels) const;
    Editor& m_editor;
};

}  // namespace tessaro
