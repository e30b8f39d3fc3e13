#include "shell/PreviewWidget.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "platform/QtColour.h"
#include "shell/ArtworkQt.h"

namespace tessaro {
namespace {

// The document's image as a 32 x 32 pointer at the screen's resolution, see-through where it
// holds the transparent colour; the hotspot is its centre, (16, 16).
QCursor IconCursor(const Document& document, const Settings& settings) {
    const Colour transparent = settings.TransparentColor;
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const Colour colour = document.picReal.pixel(x, y);
            image.setPixel(x, y, colour == transparent ? qRgba(0, 0, 0, 0) : ToQRgb(colour));
        }
    return QCursor(ReplicatedPixmap(image), kIconSize / 2, kIconSize / 2);
}

}  // namespace

PreviewWidget::PreviewWidget(const Document& document, const Settings& settings, QWidget* parent)
    : QWidget(parent),
      m_document(document),
      m_settings(settings),
      m_shown(kIconSize, kIconSize, QImage::Format_RGB32) {
    m_shown.fill(0);
    setObjectName("picReal");
    setFixedSize(kIconSize, kIconSize);
    // It paints every pixel: a repaint of the preview leaves the panel under it alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PreviewWidget::~PreviewWidget() {
    endPreview();
}

bool PreviewWidget::takePicture() {
    const Colour* from = m_document.picReal.image().pixels().data();
    bool changed = false;
    for (int y = 0; y < kIconSize; ++y, from += kIconSize) {
        auto* row = reinterpret_cast<QRgb*>(m_shown.scanLine(y));
        for (int x = 0; x < kIconSize; ++x) {
            const QRgb pixel = ToQRgb(from[x]);
            changed = changed || row[x] != pixel;
            row[x] = pixel;
        }
    }
    return changed;
}

void PreviewWidget::refresh() {
    if (takePicture()) update();
}

void PreviewWidget::paintEvent(QPaintEvent*) {
    takePicture();
    QPainter(this).drawImage(0, 0, m_shown);
}

void PreviewWidget::mousePressEvent(QMouseEvent*) {
    // A second button while the first is held keeps the one pointer already set.
    if (m_previewWindow || !m_document.picReal.hasPicture()) return;
    QApplication::setOverrideCursor(IconCursor(m_document, m_settings));
    // A modal dialog swallows the release: its opening ends the preview instead.
    m_previewWindow = window();
    m_previewWindow->installEventFilter(this);
}

void PreviewWidget::mouseReleaseEvent(QMouseEvent*) {
    endPreview();
}

void PreviewWidget::hideEvent(QHideEvent*) {
    endPreview();
}

bool PreviewWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_previewWindow && event->type() == QEvent::WindowBlocked) endPreview();
    return QWidget::eventFilter(watched, event);
}

void PreviewWidget::endPreview() {
    if (!m_previewWindow) return;
    m_previewWindow->removeEventFilter(this);
    m_previewWindow = nullptr;
    QApplication::restoreOverrideCursor();
}

}  // namespace tessaro
