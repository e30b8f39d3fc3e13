#pragma once

#include <QImage>
#include <QWidget>

#include "document/Document.h"
#include "document/Settings.h"
#include "window/PreviewSink.h"

namespace tessaro {

// `picReal` at actual size: 32 x 32 screen pixels of the document's image, opaque, read and
// never written. While a mouse button is held on it, the application-wide pointer is the icon
// itself.
class PreviewWidget : public QWidget, public PreviewSink {
    Q_OBJECT
  public:
    PreviewWidget(const Document& document, const Settings& settings, QWidget* parent);
    ~PreviewWidget() override;
    // Repaints when the document's image differs from what the preview shows.
    void refresh();
    void imageChanged() override { refresh(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Restores the pointer when this widget set it; safe to call at any time.
    void endPreview();
    // Copies the document's image into m_shown; true when a pixel changed.
    bool takePicture();

    const Document& m_document;
    const Settings& m_settings;
    // The image as last taken from the document, 32 x 32.
    QImage m_shown;
    // The window watched for a modal dialog while the preview lasts, else null. Between calls
    // exactly one override cursor of this widget is on the stack while it is set.
    QWidget* m_previewWindow = nullptr;
};

}  // namespace tessaro
