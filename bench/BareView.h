#pragma once
// What the bare windows of bench/hover.sh and bench/stroke.sh share: a view of SIDE pixels (the
// first argument, 309 by default) at (10, 10) of the window's body, split into 32 x 32 cells as
// Tessaro's 481 view units are, in a window with a one-menu menu bar and a status bar of one
// label.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointF>
#include <QRect>
#include <QStatusBar>
#include <QString>
#include <QWidget>
#include <algorithm>

namespace bare {

constexpr double kUnits = 481.0;
constexpr int kCellUnits = 15;
constexpr int kCells = 32;

// The cell under `at` in a view `side` pixels wide.
inline QPoint CellAt(QPointF at, int side) {
    const double scale = kUnits / side;
    return {std::clamp(static_cast<int>(at.x() * scale) / kCellUnits, 0, kCells - 1),
            std::clamp(static_cast<int>(at.y() * scale) / kCellUnits, 0, kCells - 1)};
}

// The square of `units` view units from view unit (`left`, `top`), in the pixels of a view
// `side` pixels wide.
inline QRect UnitSquare(double left, double top, double units, int side) {
    const double scale = side / kUnits;
    return QRectF(QPointF(left * scale, top * scale), QSizeF(units * scale, units * scale))
        .toAlignedRect();
}

// Shows the window with a `View(side, statusLabel, body)` and runs it.
template <class View>
int RunWindow(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int side = argc > 1 ? std::max(32, QString(argv[1]).toInt()) : 309;
    QMainWindow window;
    window.menuBar()->addMenu("&File");
    auto* status = new QLabel(&window);
    status->setMinimumWidth(80);
    window.statusBar()->addWidget(status);
    auto* body = new QWidget(&window);
    window.setCentralWidget(body);
    new View(side, status, body);
    window.resize(side + 200, side + 60);
    window.show();
    return app.exec();
}

}  // namespace bare
