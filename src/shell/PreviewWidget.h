#pragma once

#include <QWidget>

namespace tessaro {

class IconDocument;

// `picReal` at actual size: 32 x 32 screen pixels of the document's image.
class PreviewWidget : public QWidget {
    Q_OBJECT
  public:
    PreviewWidget(const IconDocument& document, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const IconDocument& m_document;
};

}  // namespace tessaro
