#include "shell/ToolPanel.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <cstring>

#include "editor/WindowLayout.h"
#include "platform/QtColour.h"

namespace tessaro {

ToolPanel::ToolPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("PicTool");
    setMouseTracking(true);
}

void ToolPanel::shade() {
    const QColor face = palette().color(QPalette::Button);
    if (m_shading.size() == size() && m_shadedFace == face) return;
    m_shading = QImage();
    m_shadedFace = face;
    QImage shading(width(), height(), QImage::Format_RGB32);
    if (shading.isNull()) return;
    const auto columns = PanelShading(Rgb(face.red(), face.green(), face.blue()), width());
    // One row of column colours, copied down the panel.
    auto* first = reinterpret_cast<QRgb*>(shading.scanLine(0));
    for (int x = 0; x < width(); ++x)
        first[x] = ToQRgb(columns[static_cast<std::size_t>(x)]);
    for (int y = 1; y < height(); ++y)
        std::memcpy(shading.scanLine(y), first, static_cast<std::size_t>(width()) * sizeof(QRgb));
    m_shading = std::move(shading);
}

void ToolPanel::paintEvent(QPaintEvent* event) {
    shade();
    if (m_shading.isNull()) return;
    const QRect area = event->rect();
    QPainter(this).drawImage(area, m_shading, area);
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
