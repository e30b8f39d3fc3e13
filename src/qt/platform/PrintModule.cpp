// The one entry of the module tessaro_print, looked up by name when the program first prints.
#include "platform/PrintSheet.h"

extern "C" __attribute__((visibility("default"))) void TessaroPrintGridSheet(QWidget* mainWindow) {
    tessaro::PrintGridSheet(mainWindow);
}
