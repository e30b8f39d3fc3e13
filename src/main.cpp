#include <QApplication>
#include <string>
#include <vector>

#include "editor/MakerAddress.h"
#include "files/RecoveryLog.h"
#include "platform/FontWarmUp.h"
#include "platform/ItalianLanguage.h"
#include "platform/SessionEnd.h"
#include "platform/SingleInstance.h"
#include "settings/WRini.h"
#include "shell/Form1.h"

int main(int argc, char* argv[]) {
    tessaro::ItalianSystemDates dates;
    // Beside the application object, which leaves the environment as it is while it is made.
    tessaro::FontWarmUp fonts;
    QApplication app(argc, argv);
    fonts.join();
    dates.restore();
    // Listening first: a SIGTERM during startup still ends the session in order.
    tessaro::SessionEnd sessionEnd;
    // The lock in the runtime folder, and beside what two instances would fight over: the
    // recovery records and an options file kept beside the program in its build folder.
    const std::string programPath = QCoreApplication::applicationDirPath().toStdString();
    std::vector<std::string> beside;
    const std::string records = tessaro::RecoveryFolder();
    if (tessaro::PrepareRecoveryFolder(records)) beside.push_back(records + "/instance.lock");
    if (tessaro::IsBuildFolder(programPath)) beside.push_back(programPath + "/Tessaro.ini.lock");
    tessaro::SingleInstance instance;
    if (!instance.acquire(beside)) return 0;
    // Qt's own dialogs (file chooser, message box buttons) speak Italian, as the program does.
    const tessaro::ItalianLanguage language;

    // An installed program keeps its options in the user's folder, even when it could write
    // beside itself; run from its build folder it keeps them there.
    const QString userFolder = QString::fromStdString(tessaro::UserConfigFolder());
    const QString programFolder = QCoreApplication::applicationDirPath();
    tessaro::Form1 window(
        {tessaro::IsBuildFolder(programFolder.toStdString()) ? programFolder : userFolder,
         userFolder, QString::fromStdString(tessaro::RecoveryFolder()),
         tessaro::MakerWebAddressFor(programFolder.toStdString())});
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
