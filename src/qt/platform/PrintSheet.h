#pragma once

class QImage;
class QPrinter;
class QWidget;

// Built into the module tessaro_print with Qt PrintSupport, apart from the program, which loads
// it on the first print (platform/PrintCommand.h).
namespace tessaro {

// The print sheet `frmGriglia` in sheet pixels: the grid from (40, 40) to (520, 520) and the
// three boxes at its right up to x = 736, with a margin. At 96 pixels an inch it prints at the
// size it would have on screen.
inline constexpr int kSheetWidth = 760;
inline constexpr int kSheetHeight = 560;

// "&Stampa una griglia vuota di 32 x 32 quadretti": one page with the empty grid sheet on the
// default printer, without a message whatever fails; `mainWindow` comes to the front after.
void PrintGridSheet(QWidget* mainWindow);

// The sheet on `printer` as one page, at screen size or shrunk to fit the page; false when
// the printer could not start or finish the page.
bool PrintGridSheet(QPrinter& printer);

// The sheet as it prints, kSheetWidth x kSheetHeight pixels.
QImage RenderGridSheet();

}  // namespace tessaro
