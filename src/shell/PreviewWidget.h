#pragma once

#include <QWidget>

namespace tessaro {

struct Editor;

// `picReal` at actual size: 32 x 32 screen pixels of the document's image.
class PreviewWidget : public QWidget {
    Q_OBJECT
  public:
    PreviewWidget(Editor& editor, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Editor& m_editor;
};

}  // namespace tessaro
