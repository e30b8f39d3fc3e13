/*
 * Creates the QApplication, which must exist before any widget, shows one Form1 and returns the
 * event loop's exit code.
 */
#include <QApplication>

#include "shell/Form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tessaro::Form1 window;
    window.show();
    return app.exec();
}
