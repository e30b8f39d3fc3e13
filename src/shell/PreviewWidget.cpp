#include "shell/PreviewWidget.h"

#include <QImage>
#include <QPainter>

#include "document/IconDocument.h"
#include "shell/QtColour.h"

namespace tessaro {

PreviewWidget::PreviewWidget(const IconDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    setObjectName("picReal");
    setFixedSize(kIconSize, kIconSize);
}

void PreviewWidget::paintEvent(QPaintEvent*) {
    QImage image(kIconSize, kIconSize, QImage::Format_RGB32);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            image.setPixel(x, y, ToQRgb(m_document.pixel(x, y)));
    QPainter(this).drawImage(0, 0, image);
}

}  // namespace tessaro
