/*
 * Shows the editor's picReal with one widget pixel for each image pixel. The picture is built
 * afresh from the editor on each paint and nothing is cached, so a call to update() is enough to
 * show a change.
 */
#include "shell/PreviewWidget.h"

#include <QImage>
#include <QPainter>

#include "editor/Editor.h"
#include "shell/QtColour.h"

namespace tessaro {

PreviewWidget::PreviewWidget(Editor& editor, QWidget* parent) : QWidget(parent), m_editor(editor) {
    setObjectName("picReal");
    setFixedSize(kIconSize, kIconSize);
}

void PreviewWidget::paintEvent(QPaintEvent*) {
    QImage image(kIconSize, kIconSize, QImage::Format_RGB32);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            image.setPixel(x, y, ToQRgb(m_editor.picReal.pixel(x, y)));
    QPainter(this).drawImage(0, 0, image);
}

}  // namespace tessaro
