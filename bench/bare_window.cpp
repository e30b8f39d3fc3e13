// The baseline for bench/startup.sh: the least a Qt 6 Widgets program shows, a main window with
// a menu bar holding one menu, a label as its central widget and a status bar. Its first paint
// draws all three, as Tessaro's draws its menu bar, view, tool panel and status bar.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("&File");
    window.setCentralWidget(new QLabel("Hello"));
    window.statusBar()->showMessage("Ready");
    window.show();
    return app.exec();
}
