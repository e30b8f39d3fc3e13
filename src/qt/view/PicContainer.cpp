#include "view/PicContainer.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/QtColour.h"
#include "platform/QtInput.h"
#include "tools/StrokeFrame.h"
#include "tools/ViewCommands.h"
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

// Whether every pixel of `area` in `image` (RGB32) is `rgb` already.
bool Holds(const QImage& image, const QRect& area, QRgb rgb) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (row[x] != rgb) return false;
    }
    return true;
}

}  // namespace

PicContainer::PicContainer(StrokeParts stroke, QWidget* parent)
    : QWidget(parent), m_stroke(stroke) {
    setObjectName("picContainer");
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
}

double PicContainer::pixelsPerUnit() const {
    return width() / static_cast<double>(kViewUnits);
}

QPointF PicContainer::toUnits(QPointF pixels) const {
    if (width() <= 0 || height() <= 0) return {};
    return {pixels.x() * kViewUnits / width(), pixels.y() * kViewUnits / height()};
}

QRectF PicContainer::toPixels(float left, float top, float width, float height) const {
    const double scale = pixelsPerUnit();
    return {left * scale, top * scale, width * scale, height * scale};
}

QSize PicContainer::deviceSize() const {
    // The device pixels the window gives the view: between its edges, each rounded to the
    // nearest device pixel. At a fractional ratio they may be one more or less than the size
    // times the ratio, and differ across and down.
    const qreal ratio = devicePixelRatioF();
    const QPoint at = mapTo(window(), QPoint(0, 0));
    return {qRound((at.x() + width()) * ratio) - qRound(at.x() * ratio),
            qRound((at.y() + height()) * ratio) - qRound(at.y() * ratio)};
}

void PicContainer::paintView(const Image32& image, bool grid, Colour gridColour) {
    if (m_content.size() != deviceSize()) m_content = QImage(deviceSize(), QImage::Format_RGB32);
    if (m_content.isNull()) return;
    const int side = m_content.width();
    // Pixel replication in device pixels: device column p shows document column p * 32 / side,
    // device row q document row q * 32 / the device height. Device rows of the same document
    // row are copies of the first.
    const int columns = m_content.width();
    std::vector<int> sourceColumn(static_cast<std::size_t>(columns));
    for (int px = 0; px < columns; ++px)
        sourceColumn[static_cast<std::size_t>(px)] = std::min(kIconSize - 1, px * kIconSize / side);
    const QRgb* previous = nullptr;
    int previousRow = -1;
    for (int py = 0; py < m_content.height(); ++py) {
        auto* line = reinterpret_cast<QRgb*>(m_content.scanLine(py));
        const int y = std::min(kIconSize - 1, py * kIconSize / m_content.height());
        if (y == previousRow) {
            std::memcpy(line, previous, static_cast<std::size_t>(columns) * sizeof(QRgb));
            continue;
        }
        QRgb row[kIconSize];
        for (int x = 0; x < kIconSize; ++x)
            row[x] = ToQRgb(image.pixel(x, y));
        for (int px = 0; px < columns; ++px)
            line[px] = row[sourceColumn[static_cast<std::size_t>(px)]];
        previous = line;
        previousRow = y;
    }
    if (grid) {
        const QRgb dot = ToQRgb(gridColour);
        // The dots' places depend on the side only: worked out once per size.
        if (m_gridSize != m_content.size()) {
            m_gridDots = GridDots(m_content.width(), m_content.height());
            m_gridSize = m_content.size();
        }
        for (const GridDot& d : m_gridDots)
            if (m_content.valid(d.x, d.y))
                reinterpret_cast<QRgb*>(m_content.scanLine(d.y))[d.x] = dot;
    }
    update();
}

void PicContainer::paintSquare(float left, float top, float right, float bottom, Colour colour) {
    if (m_content.isNull()) return;
    const int across = m_content.width(), down = m_content.height();
    const QRect cells(QPoint(UnitToPixel(left, across), UnitToPixel(top, down)),
                      QPoint(UnitToPixel(right, across), UnitToPixel(bottom, down)));
    const QRect painted = cells.intersected(m_content.rect());
    const QRgb rgb = ToQColor(colour).rgb();
    if (Holds(m_content, painted, rgb)) return;  // a stroke's moves within one painted cell
    QPainter painter(&m_content);
    painter.fillRect(painted, QColor::fromRgb(rgb));
    const qreal ratio = devicePixelRatioF();
    update(
        QRectF(cells.x() / ratio, cells.y() / ratio, cells.width() / ratio, cells.height() / ratio)
            .toAlignedRect()
            .adjusted(-1, -1, 1, 1));
}

void PicContainer::repaintOverlays(const std::vector<UnitRect>& areas) {
    // The overlays' pens, 2 pixels wide, reach a pixel and a half past their geometry at a
    // diagonal end; one pixel more against rounding, here and where Qt maps the area to
    // device pixels.
    constexpr int reach = 3;
    const double scale = pixelsPerUnit();
    QRegion region;
    for (const UnitRect& area : areas)
        region += QRectF(QPointF(area.left * scale, area.top * scale),
                         QPointF(area.right * scale, area.bottom * scale))
                      .toAlignedRect()
                      .adjusted(-reach, -reach, reach, reach);
    update(region);
}

void PicContainer::paintEvent(QPaintEvent* event) {
    // At a fractional ratio a move of the view, or of the window's body around it, may change
    // the device pixels it covers: the content is made again for them (and painted next time).
    if (!m_content.isNull() && m_content.size() != deviceSize()) RefreshView(m_stroke.edit);
    QPainter painter(this);
    if (m_content.isNull()) {
        painter.fillRect(rect(), ToQColor(m_stroke.edit.settings.TransparentColor));
    } else {
        // The content is in device pixels: drawn one to one, never scaled, at any ratio. Only
        // the device pixels of the repainted area are copied.
        const qreal ratio = devicePixelRatioF();
        painter.save();
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        for (const QRect& area : event->region()) {
            const QRect pixels = QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                                        area.height() * ratio)
                                     .toAlignedRect()
                                     .intersected(m_content.rect());
            painter.drawImage(pixels.topLeft(), m_content, pixels);
        }
        painter.restore();
    }

    const Overlays& overlays = m_stroke.paint.overlays;
    if (overlays.Sh.visible) {
        const auto& marker = overlays.Sh;
        painter.fillRect(toPixels(marker.left, marker.top, marker.size, marker.size),
                         ToQColor(marker.colour));
    }
    if (overlays.Line1.visible) {
        const auto& band = overlays.Line1;
        const double scale = pixelsPerUnit();
        painter.setPen(QPen(ToQColor(band.colour), 2));
        painter.drawLine(QPointF(band.x1 * scale, band.y1 * scale),
                         QPointF(band.x2 * scale, band.y2 * scale));
    }
    if (overlays.Square.visible) {
        const auto& band = overlays.Square;
        painter.setPen(QPen(ToQColor(band.outline), 2));
        painter.setBrush(band.filled ? QBrush(ToQColor(band.fill)) : Qt::NoBrush);
        const QRectF box = toPixels(band.left, band.top, band.width, band.height);
        if (band.kind == ShapeKind::Ellipse)
            painter.drawEllipse(box);
        else
            painter.drawRect(box);
    }
}

void PicContainer::resizeEvent(QResizeEvent*) {
    m_content = QImage(deviceSize(), QImage::Format_RGB32);
    m_content.fill(ToQColor(m_stroke.edit.settings.TransparentColor));
    RefreshView(m_stroke.edit);
}

void PicContainer::mousePressEvent(QMouseEvent* event) {
    const QPointF at = toUnits(event->position());
    ViewPress(m_stroke, ToButtons(event->button()), ToModifiers(event->modifiers()),
              static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void PicContainer::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = toUnits(event->position());
    ViewMove(m_stroke, ToButtons(event->buttons()), ToModifiers(event->modifiers()),
             static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void PicContainer::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = toUnits(event->position());
    ViewRelease(m_stroke, ToButtons(event->button()), ToModifiers(event->modifiers()),
                static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void PicContainer::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void PicContainer::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    if (paths.empty()) return;
    event->acceptProposedAction();
    if (onDrop) onDrop(paths);
}

}  // namespace tessaro
