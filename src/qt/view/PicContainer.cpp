#include "view/PicContainer.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFocusEvent>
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
#include "tools/ViewUnits.h"

namespace tessaro {
namespace {

// The most pixels of a band of the view made at once for a paint: 32 KB, which the heap gives
// back to its free space at once.
constexpr int kBandPixels = 8 * 1024;
constexpr int kThinnestBand = 8;
// Beyond this many changed cells, or squares painted since, a new picture repaints the whole
// view.
constexpr int kMostCellsRepainted = 64;

// The device pixels of `area` (view units, edges included) on a view of `whole` device pixels.
QRect DevicePixels(const UnitRect& area, QSize whole) {
    const int across = whole.width(), down = whole.height();
    return {QPoint(UnitToPixel(area.left, across), UnitToPixel(area.top, down)),
            QPoint(UnitToPixel(area.right, across), UnitToPixel(area.bottom, down))};
}

}  // namespace

PicContainer::PicContainer(ViewModel model, QWidget* parent) : QWidget(parent), m_model(model) {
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

QRect PicContainer::areaToRepaint(const UnitRect& area, QSize whole) const {
    const QRect cells = DevicePixels(area, whole);
    const qreal ratio = devicePixelRatioF();
    return QRectF(cells.x() / ratio, cells.y() / ratio, cells.width() / ratio,
                  cells.height() / ratio)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

void PicContainer::pictureChanged() {
    // What changed since the picture last shown: the cells of the icon that differ and where
    // the stroke's squares were. A new size, grid or first picture repaints the whole view.
    const ShownPicture& shown = m_model.shown;
    const QSize whole = deviceSize();
    const bool comparable = m_drawn.painted && shown.painted && m_drawn.size == whole &&
                            m_drawn.grid == shown.grid && m_drawn.gridColour == shown.gridColour;
    QRegion changed = m_squaresShown;
    int cells = 0;
    for (int y = 0; comparable && y < kIconSize && cells <= kMostCellsRepainted; ++y)
        for (int x = 0; x < kIconSize; ++x)
            if (shown.image.pixel(x, y) != m_drawn.image.pixel(x, y)) {
                if (++cells > kMostCellsRepainted) break;
                const float left = static_cast<float>(kCellUnits * x);
                const float top = static_cast<float>(kCellUnits * y);
                changed += areaToRepaint({left, top, left + static_cast<float>(kCellUnits),
                                          top + static_cast<float>(kCellUnits)},
                                         whole);
            }
    if (!comparable || cells > kMostCellsRepainted || m_squaresPainted > kMostCellsRepainted)
        update();
    else
        update(changed);
    m_drawn = {shown.painted, shown.image, shown.grid, shown.gridColour, whole};
    m_squaresShown = QRegion();
    m_squaresPainted = 0;
}

PicContainer::Grid PicContainer::grid(QSize pixels) const {
    // The grid's places depend on the size only: worked out once per size, with what each
    // device row holds, so that an area finds its rows' dots at once.
    if (m_gridSize != pixels) {
        m_gridPlaces = GridPlacesOf(pixels.width(), pixels.height());
        m_gridRows.assign(static_cast<std::size_t>(std::max(0, pixels.height())), 0);
        const auto mark = [this](const std::vector<int>& rows, unsigned char kind) {
            for (int y : rows)
                if (y >= 0 && y < static_cast<int>(m_gridRows.size()))
                    m_gridRows[static_cast<std::size_t>(y)] |= kind;
        };
        mark(m_gridPlaces.lineY, kRowOfLine);
        mark(m_gridPlaces.dotY, kRowOfDots);
        m_gridSize = pixels;
    }
    return {m_gridPlaces, m_gridRows};
}

void PicContainer::render(QImage& target, const QRect& pixels, QSize whole,
                          const std::vector<int>& sourceColumn) const {
    // Pixel replication in device pixels: device column p shows document column p * 32 / the
    // device width, device row q document row q * 32 / the device height. Device rows of the
    // same document row are copies of the first.
    const ShownPicture& shown = m_model.shown;
    const int columns = pixels.width();
    const QRgb* previous = nullptr;
    int previousRow = -1;
    for (int py = pixels.top(); py <= pixels.bottom(); ++py) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(py - pixels.top()));
        const int y = std::min(kIconSize - 1, py * kIconSize / whole.height());
        if (y == previousRow) {
            std::memcpy(line, previous, static_cast<std::size_t>(columns) * sizeof(QRgb));
            continue;
        }
        QRgb row[kIconSize];
        for (int x = 0; x < kIconSize; ++x)
            row[x] = ToQRgb(shown.image.pixel(x, y));
        for (int px = 0; px < columns; ++px)
            line[px] = row[sourceColumn[static_cast<std::size_t>(px)]];
        previous = line;
        previousRow = y;
    }
    if (!shown.grid) return;
    const QRgb dot = ToQRgb(shown.gridColour);
    const Grid g = grid(whole);
    // A row on a horizontal line holds that line's dots across; a row of the dots down the
    // vertical lines holds one on each line.
    const auto dotsAcross = [&](auto* line, const std::vector<int>& across) {
        for (auto x = std::lower_bound(across.begin(), across.end(), pixels.left());
             x != across.end() && *x <= pixels.right(); ++x)
            line[*x - pixels.left()] = dot;
    };
    for (int py = std::max(0, pixels.top()); py <= pixels.bottom(); ++py) {
        if (py >= static_cast<int>(g.rows.size())) break;
        const unsigned char kind = g.rows[static_cast<std::size_t>(py)];
        if (!kind) continue;
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(py - pixels.top()));
        if (kind & kRowOfLine) dotsAcross(line, g.places.dotX);
        if (kind & kRowOfDots) dotsAcross(line, g.places.lineX);
    }
}

std::vector<int> PicContainer::sourceColumns(const QRect& pixels, QSize whole) {
    std::vector<int> columns(static_cast<std::size_t>(std::max(0, pixels.width())));
    for (int px = 0; px < pixels.width(); ++px)
        columns[static_cast<std::size_t>(px)] =
            std::min(kIconSize - 1, (pixels.left() + px) * kIconSize / whole.width());
    return columns;
}

void PicContainer::paintSquares(QImage& target, const QRect& pixels, QSize whole) const {
    // In the order painted, each over the ones before it.
    for (const PaintedSquare& square : m_model.shown.squares) {
        const QRect cells = DevicePixels(square.area, whole).intersected(pixels);
        if (cells.isEmpty()) continue;
        const QRgb colour = ToQRgb(square.colour);
        for (int py = cells.top(); py <= cells.bottom(); ++py) {
            auto* line = reinterpret_cast<QRgb*>(target.scanLine(py - pixels.top()));
            std::fill(line + (cells.left() - pixels.left()),
                      line + (cells.right() + 1 - pixels.left()), colour);
        }
    }
}

QImage PicContainer::content() const {
    const QSize whole = deviceSize();
    if (!m_model.shown.painted) {
        QImage ground(whole, QImage::Format_RGB32);
        ground.fill(ToQColor(m_model.settings.TransparentColor));
        return ground;
    }
    QImage made(whole, QImage::Format_RGB32);
    if (made.isNull()) return made;
    render(made, made.rect(), whole, sourceColumns(made.rect(), whole));
    paintSquares(made, made.rect(), whole);
    return made;
}

void PicContainer::squarePainted(const UnitRect& area) {
    // Shown from the next paint, over the icon until the next whole repaint.
    if (!m_model.shown.painted) return;
    const QRect repaint = areaToRepaint(area, deviceSize());
    // Beyond that many the next picture repaints the whole view: the region stays small.
    if (++m_squaresPainted <= kMostCellsRepainted) m_squaresShown += repaint;
    update(repaint);
}

void PicContainer::overlaysChanged(const std::vector<UnitRect>& areas) {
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
    // Drawn from the model alone: a paint changes nothing of the editor, only what the view
    // holds of its own content.
    const QSize whole = deviceSize();
    QPainter painter(this);
    if (!m_model.shown.painted) {
        painter.fillRect(rect(), ToQColor(m_model.settings.TransparentColor));
    } else {
        // The content is in device pixels: drawn one to one, never scaled, at any ratio. Only
        // the device pixels of the repainted area are made, from the icon and the stroke's
        // squares, in bands.
        const qreal ratio = devicePixelRatioF();
        painter.save();
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        for (const QRect& area : event->region()) {
            const QRect pixels = QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                                        area.height() * ratio)
                                     .toAlignedRect()
                                     .intersected(QRect(QPoint(0, 0), whole));
            if (pixels.isEmpty()) continue;
            // Bands of about kBandPixels pixels, whatever the view's size: small enough to be
            // taken from and given back to the heap at each paint. At a fractional ratio Qt
            // leaves out a band one row high at the view's last row, so none is thinner than
            // kThinnestBand rows unless the area is.
            const int height = pixels.height();
            const int most = std::max(kThinnestBand, kBandPixels / pixels.width());
            const int rows = std::min(height, most);
            QImage band(pixels.width(), std::min(height, rows + kThinnestBand),
                        QImage::Format_RGB32);
            if (band.isNull()) continue;
            const std::vector<int> columns = sourceColumns(pixels, whole);
            for (int top = pixels.top(); top <= pixels.bottom();) {
                const int left = pixels.bottom() + 1 - top;
                const QRect part(pixels.left(), top, pixels.width(),
                                 left < rows + kThinnestBand ? left : rows);
                render(band, part, whole, columns);
                paintSquares(band, part, whole);
                painter.drawImage(part.topLeft(), band, QRect(QPoint(0, 0), part.size()));
                top += part.height();
            }
        }
        painter.restore();
    }

    const Overlays& overlays = m_model.overlays;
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
    if (m_keyboardFocus) {
        // The focus that Tab brought: a dotted frame along the edge, in the grid's colour.
        painter.setPen(QPen(ToQColor(m_model.shown.gridColour), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// Not QWidget's handlers, which repaint the whole view on every change of focus: only the
// frame that Tab brings shows the focus.
void PicContainer::focusInEvent(QFocusEvent* event) {
    m_keyboardFocus =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (m_keyboardFocus) update();
}

void PicContainer::focusOutEvent(QFocusEvent*) {
    if (!m_keyboardFocus) return;
    m_keyboardFocus = false;
    update();
}

void PicContainer::resizeEvent(QResizeEvent*) {
    // Qt repaints the whole view at its new size; the next picture is compared with nothing.
    m_drawn.painted = false;
    if (onResize) onResize();
}

void PicContainer::mousePressEvent(QMouseEvent* event) {
    const QPointF at = toUnits(event->position());
    if (onPress)
        onPress(ToButtons(event->button()), ToModifiers(event->modifiers()),
                static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void PicContainer::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = toUnits(event->position());
    if (onMove)
        onMove(ToButtons(event->buttons()), ToModifiers(event->modifiers()),
               static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void PicContainer::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = toUnits(event->position());
    if (onRelease)
        onRelease(ToButtons(event->button()), ToModifiers(event->modifiers()),
                  static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void PicContainer::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (onLeave) onLeave();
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
