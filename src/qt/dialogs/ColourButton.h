#pragma once

#include <QPushButton>

#include "document/Colour.h"

namespace tessaro {

// A graphical button without text whose face, inside the button's edge, is filled with one
// colour.
class ColourButton : public QPushButton {
    Q_OBJECT
  public:
    explicit ColourButton(QWidget* parent);

    void setColour(Colour colour);
    Colour colour() const { return m_colour; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Colour m_colour = kBlack;
};

}  // namespace tessaro
