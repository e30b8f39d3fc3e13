// The baseline for bench/hover.sh: a bare Qt 6 widget that follows the pointer with a 16 x 16
// marker, updating only the 16 x 16 rectangle at the pointer on each move.
#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

class HoverWidget : public QWidget {
  public:
    HoverWidget() {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        m_at = event->position().toPoint();
        update(QRect(m_at - QPoint(8, 8), QSize(16, 16)));
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        painter.fillRect(QRect(m_at - QPoint(4, 4), QSize(8, 8)), Qt::darkGray);
    }

  private:
    QPoint m_at;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    HoverWidget widget;
    widget.resize(640, 480);
    widget.show();
    return app.exec();
}
