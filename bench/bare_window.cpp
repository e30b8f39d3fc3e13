// The baseline for bench/startup.sh: the least a Qt 6 Widgets program shows, a main window with
// a menu bar holding one menu, and a status bar.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("&File");
    window.statusBar()->showMessage("Ready");
    window.show();
    return app.exec();
}
