// The baseline for bench/stroke.sh: a bare Qt 6 window doing the visible work of Tessaro's
// pencil on a drag (see BareView.h for the window). A press, and a drag that enters another
// cell, paint the cell's square black, repaint that square and set the cell's column and row in
// the label; a drag within a cell does nothing.
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <array>

#include "BareView.h"

namespace {

using bare::kCells;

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
        for (const QRect& area : event->region())
            painter.fillRect(area, Qt::white);
        for (int row = 0; row < kCells; ++row)
            for (int column = 0; column < kCells; ++column)
                if (m_painted[row * kCells + column]) {
                    const QRect square = cellSquare({column, row});
                    if (event->region().intersects(square)) painter.fillRect(square, Qt::black);
                }
    }

  private:
    void paintAt(QPointF at) {
        const QPoint cell = bare::CellAt(at, width());
        if (cell == m_cell) return;
        m_cell = cell;
        m_painted[cell.y() * kCells + cell.x()] = true;
        update(cellSquare(cell));
        m_status->setText(QString(" %1,%2").arg(cell.x() + 1).arg(cell.y() + 1));
    }
    QRect cellSquare(QPoint cell) const {
        return bare::UnitSquare(bare::kCellUnits * cell.x(), bare::kCellUnits * cell.y(),
                                bare::kCellUnits, width());
    }

    QLabel* m_status;
    QPoint m_cell{-1, -1};
    std::array<bool, kCells * kCells> m_painted{};
};

}  // namespace

int main(int argc, char* argv[]) {
    return bare::RunWindow<StrokeView>(argc, argv);
}
