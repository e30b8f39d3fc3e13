/*
 * Paints the tool panel's shaded background and a hollow frame, both in palette colours read at
 * paint time. The panel also carries the style sheet that child buttons marked by FlatBorder need.
 */
#include "shell/ToolPanel.h"

#include <QPainter>

#include "shell/FlatBorder.h"
#include "shell/QtColour.h"
#include "shell/WindowLayout.h"

namespace tessaro {

ToolPanel::ToolPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("PicTool");
    setMouseTracking(true);
    setStyleSheet(kFlatButtonStyle);
}

void ToolPanel::paintEvent(QPaintEvent*) {
    const QColor face = palette().color(QPalette::Button);
    const auto columns = PanelShading(Rgb(face.red(), face.green(), face.blue()), width());
    QPainter painter(this);
    // The plain face goes down first, so any column that PanelShading gives no colour for still
    // has a background.
    painter.fillRect(rect(), face);
    for (int x = 0; x < static_cast<int>(columns.size()); ++x)
        painter.fillRect(x, 0, 1, height(), ToQColor(columns[static_cast<std::size_t>(x)]));
}

PreviewFrame::PreviewFrame(QWidget* parent) : QWidget(parent) {
    setObjectName("Shape1");
    // Mouse events pass through the frame to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PreviewFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    // Four bands of 5 pixels leave the middle unpainted: at a width of 40 the sides cover 0 to 4
    // and 35 to 39.
    const int w = width(), h = height(), b = 5;
    painter.fillRect(0, 0, w, b, light);
    painter.fillRect(0, h - b, w, b, light);
    painter.fillRect(0, 0, b, h, light);
    painter.fillRect(w - b, 0, b, h, light);
}

}  // namespace tessaro
