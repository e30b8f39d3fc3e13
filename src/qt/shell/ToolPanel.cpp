#include "shell/ToolPanel.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "editor/WindowLayout.h"
#include "platform/QtColour.h"

namespace tessaro {

ToolPanel::ToolPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("PicTool");
    setMouseTracking(true);
}

void ToolPanel::shade() {
    const QColor face = palette().color(QPalette::Button);
    if (m_shading.width() == width() && m_shadedFace == face) return;
    m_shading = QImage();
    m_shadedFace = face;
    QImage shading(width(), 1, QImage::Format_RGB32);
    if (shading.isNull()) return;
    const auto columns = PanelShading(Rgb(face.red(), face.green(), face.blue()), width());
    auto* row = reinterpret_cast<QRgb*>(shading.scanLine(0));
    for (int x = 0; x < width(); ++x)
        row[x] = ToQRgb(columns[static_cast<std::size_t>(x)]);
    m_shading = std::move(shading);
}

void ToolPanel::paintEvent(QPaintEvent* event) {
    shade();
    if (m_shading.isNull()) return;
    // The one row, stretched down the repainted area: every row of the panel is alike.
    const QRect area = event->rect();
    QPainter(this).drawImage(area, m_shading, QRect(area.x(), 0, area.width(), 1));
}

PreviewFrame::PreviewFrame(QWidget* parent) : QWidget(parent) {
    setObjectName("Shape1");
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PreviewFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const int w = width(), h = height(), b = 5;
    painter.fillRect(0, 0, w, b, light);
    painter.fillRect(0, h - b, w, b, light);
    painter.fillRect(0, 0, b, h, light);
    painter.fillRect(w - b, 0, b, h, light);
}

}  // namespace tessaro
