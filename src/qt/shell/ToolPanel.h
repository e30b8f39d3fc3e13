#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <array>

#include "tools/ToolTable.h"

class QButtonGroup;
class QToolButton;

namespace tessaro {

// The tool panel `PicTool`: its background is the face colour shaded darker towards both
// edges, one row of it built once for each width and face colour and copied or filled down where
// the panel repaints. It holds a button `OptTool<i>` for each row i of the tool table, at
// ToolButtonPlace(i, kToolCount), the first one checked.
class ToolPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ToolPanel(QWidget* parent);
    // The tools' buttons as one exclusive group, each button's id its tool's index.
    QButtonGroup* tools() const { return m_tools; }
    // The background's row as last painted, width() x 1; null before the first paint.
    const QImage& shading() const { return m_shading; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Builds m_shading anew when the width or the face colour differs from what it was built for.
    void shade();
    void buildTools();

    QButtonGroup* m_tools = nullptr;
    QImage m_shading;
    // The shading's row repeated kBandRows times: at one device pixel a pixel the panel copies
    // it down the repainted area, a few blits in place of a fill down each column run.
    static constexpr int kBandRows = 16;
    QImage m_band;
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
