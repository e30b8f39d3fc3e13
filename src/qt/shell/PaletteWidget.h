#pragma once

#include <QFrame>

#include "tools/PaintState.h"
#include "window/Face.h"

namespace tessaro {

// The palette `pic16Color`: the 16 standard colours in two rows of eight, 8 x 2 units.
class PaletteWidget : public QFrame {
    Q_OBJECT
  public:
    PaletteWidget(PaintState& paint, Face& face, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QPointF toUnits(QPointF pixels) const;
    PaintState& m_paint;
    Face& m_face;
};

}  // namespace tessaro
