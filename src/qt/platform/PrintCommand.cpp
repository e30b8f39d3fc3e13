/*
 * Runs the print command through a function pointer, got by looking for a module in two places,
 * loading it and resolving one symbol; failure at any step ends in a null pointer.
 */
#include "platform/PrintCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QWidget>

namespace tessaro {

QString PrintModulePath(const QString& programFolder) {
    const QDir program(programFolder);
    for (const QString& candidate :
         {program.filePath(kPrintModuleName),
          program.filePath(QStringLiteral(TESSARO_PRINT_MODULE_FOLDER "/") + kPrintModuleName)}) {
        // The first file found wins, even if it later fails to load.
        if (QFileInfo(candidate).isFile()) return QDir::cleanPath(candidate);
    }
    return {};
}

PrintEntry LoadPrintModule(const QString& programFolder) {
    const QString path = PrintModulePath(programFolder);
    if (path.isEmpty()) return nullptr;
    // Never unloaded: Qt's print plugins and the printer's state come with the module.
    QLibrary module(path);
    // resolve() loads the module itself, so a failed load gives null just as a missing symbol
    // does.
    return reinterpret_cast<PrintEntry>(module.resolve("TessaroPrintGridSheet"));
}

void PrintGridSheetCommand(QWidget* mainWindow) {
    // Looked up once a run: a null result is kept too, so later calls don't search again.
    static const PrintEntry entry = LoadPrintModule(QCoreApplication::applicationDirPath());
    if (entry) {
        entry(mainWindow);
        // The entry has already brought the window to the front.
        return;
    }
    if (mainWindow) {
        mainWindow->raise();
        mainWindow->activateWindow();
    }
}

}  // namespace tessaro
