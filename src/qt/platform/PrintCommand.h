#pragma once

#include <QString>

class QWidget;

namespace tessaro {

// The file name of the module that holds the printing code and Qt PrintSupport.
inline constexpr const char* kPrintModuleName = "libtessaro_print.so";

// Where the printing module of the program in `programFolder` lies: beside it in the build
// folder, else in the installed tree's library folder found relative to it. Empty when neither
// holds one.
QString PrintModulePath(const QString& programFolder);

// The module's entry, which prints as PrintGridSheet(QWidget*) does.
using PrintEntry = void (*)(QWidget* mainWindow);

// Loads the printing module of the program in `programFolder`; null when there is none or it
// lacks its entry. A loaded module stays for the rest of the run.
PrintEntry LoadPrintModule(const QString& programFolder);

// "&Stampa una griglia vuota di 32 x 32 quadretti": loads the printing module on first use and
// prints the sheet through it; without the module, or when it lacks its entry, nothing prints
// and the main window still comes to the front, as after any print that fails.
void PrintGridSheetCommand(QWidget* mainWindow);

}  // namespace tessaro
