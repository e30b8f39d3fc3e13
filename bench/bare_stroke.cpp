// The baseline for bench/stroke.sh: a bare Qt 6 window doing the visible work of Tessaro's
// pencil on a drag. Its view is a square of SIDE pixels (the first argument, 309 by default) at
// (10, 10) of the window's body, split into 32 x 32 cells as Tessaro's 481 view units are, and
// a status bar holds one label. A press, and a drag that enters another cell, paint the cell's
// square black, repaint that square and set the cell's column and row in the label; a drag
// within a cell does nothing.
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
#include <array>

namespace {

constexpr double kUnits = 481.0;
constexpr int kCellUnits = 15;
constexpr int kCells = 32;

class StrokeView : public QWidget {
  public:
    StrokeView(int side, QLabel* status, QWidget* parent) : QWidget(parent), m_status(status) {
        setGeometry(10, 10, side, side);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        m_cell = {-1, -1};
        paintAt(event->position());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() & Qt::LeftButton) paintAt(event->position());
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& area : event->region()) painter.fillRect(area, Qt::white);
        for (int row = 0; row < kCells; ++row)
            for (int column = 0; column < kCells; ++column)
                if (m_painted[row * kCells + column]) {
                    const QRect square = cellSquare({column, row});
                    if (event->region().intersects(square)) painter.fillRect(square, Qt::black);
                }
    }

  private:
    void paintAt(QPointF at) {
        const double scale = kUnits / width();
        const QPoint cell(std::clamp(static_cast<int>(at.x() * scale) / kCellUnits, 0, kCells - 1),
                          std::clamp(static_cast<int>(at.y() * scale) / kCellUnits, 0, kCells - 1));
        if (cell == m_cell) return;
        m_cell = cell;
        m_painted[cell.y() * kCells + cell.x()] = true;
        update(cellSquare(cell));
        m_status->setText(QString(" %1,%2").arg(cell.x() + 1).arg(cell.y() + 1));
    }
    QRect cellSquare(QPoint cell) const {
        const double scale = width() / kUnits;
        return QRectF(QPointF(kCellUnits * cell.x() * scale, kCellUnits * cell.y() * scale),
                      QSizeF(kCellUnits * scale, kCellUnits * scale))
            .toAlignedRect();
    }

    QLabel* m_status;
    QPoint m_cell{-1, -1};
    std::array<bool, kCells * kCells> m_painted{};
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
    new StrokeView(side, status, body);
    window.resize(side + 200, side + 60);
    window.show();
    return app.exec();
}
