#pragma once

class QWidget;

namespace tessaro {

// "&Stampa una griglia vuota di 32 x 32 quadretti": one page with the empty grid sheet on the
// default printer, without a message whatever fails; `mainWindow` comes to the front after.
void PrintGridSheet(QWidget* mainWindow);

}  // namespace tessaro
