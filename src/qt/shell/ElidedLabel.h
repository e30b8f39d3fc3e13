#pragma once

#include <QLabel>

namespace tessaro {

// A status panel whose text, where it does not fit in the room the panel shows (inside its
// frame, margin and indent, left of a size grip lying over it), shows elided in the middle; the
// whole text, or `toolTip` when given, is its tooltip.
class ElidedLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ElidedLabel(QWidget* parent) : QLabel(parent) {}
    void setFullText(const QString& text, const QString& toolTip = {});

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fit();
    QString m_full;
};

}  // namespace tessaro
