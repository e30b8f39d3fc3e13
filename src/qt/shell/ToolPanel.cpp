#include "shell/ToolPanel.h"

#include <QButtonGroup>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "editor/WindowLayout.h"
#include "platform/FlatBorder.h"
#include "platform/QtColour.h"
#include "shell/ArtworkQt.h"

namespace tessaro {

ToolPanel::ToolPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("PicTool");
    setMouseTracking(true);
    buildTools();
}

void ToolPanel::buildTools() {
    m_tools = new QButtonGroup(this);
    for (int i = 0; i < kToolCount; ++i) {
        const ToolRow& tool = kToolTable[static_cast<std::size_t>(i)];
        const PanelRect place = ToolButtonPlace(i, kToolCount);
        auto* button = new FlatButton(this);
        button->setObjectName(QString("OptTool%1").arg(i));
        button->setGeometry(place.left, place.top, place.width, place.height);
        button->setCheckable(true);
        button->setIcon(ButtonIcon(*tool.picture));
        button->setIconSize(QSize(24, 24));
        const QString tip = QString::fromUtf8(tool.tooltip.data(), tool.tooltip.size());
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        button->setAccessibleDescription("Strumento: " + tip);
        // The group is one Tab stop, at the selected tool; the arrows move within it.
        button->setFocusPolicy(Qt::NoFocus);
        m_tools->addButton(button, i);
    }
    connect(m_tools, &QButtonGroup::buttonToggled, this, [](QAbstractButton* button, bool on) {
        button->setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
    });
    m_tools->button(0)->setChecked(true);
}

void ToolPanel::shade() {
    const QColor face = palette().color(QPalette::Button);
    if (m_shading.width() == width() && m_shadedFace == face) return;
    m_shading = QImage();
    m_band = QImage();
    m_shadedFace = face;
    QImage shading(width(), 1, QImage::Format_RGB32);
    QImage band(width(), kBandRows, QImage::Format_RGB32);
    if (shading.isNull() || band.isNull()) return;
    const auto columns = PanelShading(Rgb(face.red(), face.green(), face.blue()), width());
    auto* row = reinterpret_cast<QRgb*>(shading.scanLine(0));
    for (int x = 0; x < width(); ++x)
        row[x] = ToQRgb(columns[static_cast<std::size_t>(x)]);
    for (int y = 0; y < kBandRows; ++y)
        std::copy(row, row + width(), reinterpret_cast<QRgb*>(band.scanLine(y)));
    m_shading = std::move(shading);
    m_band = std::move(band);
}

void ToolPanel::paintEvent(QPaintEvent* event) {
    shade();
    if (m_shading.isNull()) return;
    // Every row of the panel is alike: each run of equal columns is one solid fill down the
    // repainted area. Solid fills stay on this thread, where a stretched image would have Qt
    // start a pool of drawing threads for a panel this tall.
    const QRect area = event->rect() & rect();
    QPainter painter(this);
    if (painter.deviceTransform().type() <= QTransform::TxTranslate) {
        // One device pixel a pixel: the band's columns land on the panel's as they are, each
        // copy a plain blit on this thread.
        for (int y = area.top(); y <= area.bottom(); y += kBandRows)
            painter.drawImage(
                QPoint(area.left(), y), m_band,
                QRect(area.left(), 0, area.width(), std::min(kBandRows, area.bottom() + 1 - y)));
        return;
    }
    const auto* row = reinterpret_cast<const QRgb*>(m_shading.constScanLine(0));
    for (int x = area.left(); x <= area.right();) {
        int end = x + 1;
        while (end <= area.right() && row[end] == row[x])
            ++end;
        painter.fillRect(QRect(x, area.top(), end - x, area.height()), QColor::fromRgb(row[x]));
        x = end;
    }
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
