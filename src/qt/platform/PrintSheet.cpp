#include "platform/PrintSheet.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

namespace tessaro {
namespace {

constexpr int kGridFirst = 40;
constexpr int kGridStep = 15;
constexpr int kGridLines = 33;
// Each line covers 480 pixels from 40: its end point, 520, is left out as a GDI line leaves it.
constexpr int kGridLength = kGridStep * (kGridLines - 1);
constexpr double kSheetDpi = 96;

struct Box {
    const char* text;
    int left, top;
};
constexpr Box kBoxes[] = {{"Titolo", 555, 40}, {"Autore", 555, 112}, {"Data", 555, 185}};
constexpr int kBoxWidth = 181;
constexpr int kBoxHeight = 60;
constexpr int kTextInset = 2;

// "MS Sans Serif" 12 point on a 96 dpi screen: 16 pixels of a sans font, whatever the device.
QFont BoxFont() {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    return font;
}

// Draws the sheet in sheet pixels on `painter`.
void PaintGridSheet(QPainter& painter) {
    painter.fillRect(0, 0, kSheetWidth, kSheetHeight, Qt::white);
    const QColor line(64, 64, 0);
    for (int i = 0; i < kGridLines; ++i) {
        const int at = kGridFirst + kGridStep * i;
        painter.fillRect(kGridFirst, at, kGridLength, 1, line);
        painter.fillRect(at, kGridFirst, 1, kGridLength, line);
    }

    // The system's window colours are those of an entry field.
    const QPalette palette = QApplication::palette();
    const QColor ground = palette.color(QPalette::Active, QPalette::Base);
    const QColor ink = palette.color(QPalette::Active, QPalette::Text);
    painter.setFont(BoxFont());
    painter.setPen(ink);
    for (const Box& box : kBoxes) {
        const QRect outer(box.left, box.top, kBoxWidth, kBoxHeight);
        painter.fillRect(outer, ink);
        painter.fillRect(outer.adjusted(1, 1, -1, -1), ground);
        painter.drawText(outer.adjusted(1 + kTextInset, 1 + kTextInset, -1, -1),
                         Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(box.text));
    }
}

}  // namespace

QImage RenderGridSheet() {
    QImage sheet(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    QPainter painter(&sheet);
    PaintGridSheet(painter);
    painter.end();
    return sheet;
}

bool PrintGridSheet(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const double scale =
        std::min({printer.logicalDpiX() / kSheetDpi, printer.width() / double(kSheetWidth),
                  printer.height() / double(kSheetHeight)});
    painter.scale(scale, scale);
    PaintGridSheet(painter);
    return painter.end();
}

void PrintGridSheet(QWidget* mainWindow) {
    {
        QPrinter printer;
        // Without a printer Qt falls back to a PDF file that has no name: nothing to print on.
        const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
        if (printer.isValid() && !(toFile && printer.outputFileName().isEmpty()))
            PrintGridSheet(printer);
    }
    if (mainWindow) {
        mainWindow->raise();
        mainWindow->activateWindow();
    }
}

}  // namespace tessaro
