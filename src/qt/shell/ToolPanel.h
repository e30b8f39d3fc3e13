#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace tessaro {

// The tool panel `PicTool`: its background is the face colour shaded darker towards both
// edges, one row of it built once for each width and face colour and filled down where the
// panel repaints.
class ToolPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ToolPanel(QWidget* parent);
    // The background's row as last painted, width() x 1; null before the first paint.
    const QImage& shading() const { return m_shading; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Builds m_shading anew when the width or the face colour differs from what it was built for.
    void shade();

    QImage m_shading;
    QColor m_shadedFace;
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
