#pragma once

#include <QFrame>
#include <functional>

#include "document/Colour.h"

namespace tessaro {

// A colour well: a small box showing one colour, with a thin flat border. A press reports
// its MouseButton to `onPress`, when set.
class WellWidget : public QFrame {
    Q_OBJECT
  public:
    WellWidget(const QString& name, QWidget* parent);

    void setColour(Colour colour);
    Colour colour() const { return m_colour; }
    std::function<void(int button)> onPress;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    Colour m_colour = kBlack;
};

}  // namespace tessaro
