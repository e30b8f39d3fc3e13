#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <string>

#include "settings/WRini.h"
#include "shell/Form1.h"
#include "platform/SessionEnd.h"
#include "platform/SingleInstance.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Listening first: a SIGTERM during startup still ends the session in order.
    tessaro::SessionEnd sessionEnd;
    tessaro::SingleInstance instance;
    if (!instance.acquire()) return 0;
    // Qt's own dialogs (file chooser, message box buttons) speak Italian, as the program does.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Italian), "qtbase", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    tessaro::Form1 window({QCoreApplication::applicationDirPath(),
                           QString::fromStdString(tessaro::UserConfigFolder())});
    QObject::connect(&sessionEnd, &tessaro::SessionEnd::ending, &window,
                     &tessaro::Form1::endSession);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    if (!window.load(commandLine)) return 0;
    window.show();
    return app.exec();
}
