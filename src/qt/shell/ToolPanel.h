#pragma once

#include <QWidget>

namespace tessaro {

// The tool panel `PicTool`: its background is the face colour shaded darker towards both
// edges, redrawn on every resize.
class ToolPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ToolPanel(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// `Shape1`: the 5-pixel frame in the 3D highlight colour around the actual-size preview.
class PreviewFrame : public QWidget {
    Q_OBJECT
  public:
    explicit PreviewFrame(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessaro
