// The baseline for bench/hover.sh: a bare Qt 6 window doing the visible work of Tessaro's view
// on a pointer move (see BareView.h for the window). A move that enters another cell repaints
// the marker's old and new squares (15 units, one unit inside the cell) and sets the cell's
// column and row in the label; a move within a cell does nothing.
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "BareView.h"

namespace {

class HoverView : public QWidget {
  public:
    HoverView(int side, QLabel* status, QWidget* parent) : QWidget(parent), m_status(status) {
        setGeometry(10, 10, side, side);
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint cell = bare::CellAt(event->position(), width());
        if (cell == m_cell) return;
        update(marker(m_cell));
        m_cell = cell;
        update(marker(m_cell));
        m_status->setText(QString(" %1,%2").arg(cell.x() + 1).arg(cell.y() + 1));
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& area : event->region())
            painter.fillRect(area, Qt::white);
        if (m_cell.x() >= 0) painter.fillRect(marker(m_cell), Qt::darkGray);
    }

  private:
    QRect marker(QPoint cell) const {
        if (cell.x() < 0) return {};
        return bare::UnitSquare(bare::kCellUnits * cell.x() + 1, bare::kCellUnits * cell.y() + 1,
                                bare::kCellUnits, width());
    }

    QLabel* m_status;
    QPoint m_cell{-1, -1};
};

}  // namespace

int main(int argc, char* argv[]) {
    return bare::RunWindow<HoverView>(argc, argv);
}
