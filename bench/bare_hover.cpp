// The baseline for bench/hover.sh: a bare Qt 6 window doing the visible work of Tessaro's view
// on a pointer move. Its view is a square of SIDE pixels (the first argument, 309 by default) at
// (10, 10) of the window's body, split into 32 x 32 cells as Tessaro's 481 view units are, and
// a status bar holds one label. A move that enters another cell repaints the marker's old and
// new squares (15 units, one unit inside the cell) and sets the cell's column and row in the
// label; a move within a cell does nothing.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStatusBar>
#include <QWidget>
#include <algorithm>

namespace {

constexpr double kUnits = 481.0;
constexpr int kCellUnits = 15;

class HoverView : public QWidget {
  public:
    HoverView(int side, QLabel* status, QWidget* parent) : QWidget(parent), m_status(status) {
        setGeometry(10, 10, side, side);
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint cell = cellAt(event->position());
        if (cell == m_cell) return;
        update(marker(m_cell));
        m_cell = cell;
        update(marker(m_cell));
        m_status->setText(QString(" %1,%2").arg(cell.x() + 1).arg(cell.y() + 1));
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& area : event->region()) painter.fillRect(area, Qt::white);
        if (m_cell.x() >= 0) painter.fillRect(marker(m_cell), Qt::darkGray);
    }

  private:
    QPoint cellAt(QPointF at) const {
        const double scale = kUnits / width();
        return {static_cast<int>(at.x() * scale) / kCellUnits,
                static_cast<int>(at.y() * scale) / kCellUnits};
    }
    QRect marker(QPoint cell) const {
        if (cell.x() < 0) return {};
        const double scale = width() / kUnits;
        return QRectF(QPointF((kCellUnits * cell.x() + 1) * scale,
                              (kCellUnits * cell.y() + 1) * scale),
                      QSizeF(kCellUnits * scale, kCellUnits * scale))
            .toAlignedRect();
    }

    QLabel* m_status;
    QPoint m_cell{-1, -1};
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int side = argc > 1 ? std::max(32, QString(argv[1]).toInt()) : 309;
    QMainWindow window;
    window.menuBar()->addMenu("&File");
    auto* status = new QLabel(&window);
    status->setMinimumWidth(80);
    window.statusBar()->addWidget(status);
    auto* body = new QWidget(&window);
    window.setCentralWidget(body);
    new HoverView(side, status, body);
    window.resize(side + 200, side + 60);
    window.show();
    return app.exec();
}
