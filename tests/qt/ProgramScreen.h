#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <cmath>
#include <set>
#include <string>

#include "qt/Process.h"

// The real program's windows as a person sees them on an X server of the test's own: where the
// view lies in a picture of the main window and what its cells show.
namespace tessaro::test::screen {

// The tool panel on the window's right, 175 pixels wide; the editing view lies left of it.
inline constexpr int kToolPanelWidth = 175;
// The view is 481 units across, a cell 15 units.
inline constexpr double kViewUnits = 481;
inline constexpr int kCellUnits = 15;

// The default transparent colour 0x8E6A55 and its complement, the grid dots' colour.
inline const QRgb kTransparent = qRgb(0x55, 0x6A, 0x8E);
inline const QRgb kGridDots = qRgb(0xAA, 0x95, 0x71);

// What cell (column, row) of the view should show.
using CellColour = QRgb (*)(int column, int row);

// The test icon: four quadrants of one bright colour each, so a flipped or transposed view shows.
inline QRgb Quadrants(int column, int row) {
    static const QRgb colours[2][2] = {{qRgb(255, 0, 0), qRgb(0, 255, 0)},
                                       {qRgb(0, 0, 255), qRgb(255, 255, 0)}};
    return colours[row / 16][column / 16];
}

inline QRgb Blank(int, int) {
    return kTransparent;
}

inline QString Hex(QRgb colour) {
    return "#" + QString::number(colour & 0xFFFFFF, 16).rightJustified(6, '0');
}

// Whether `program` has ended, seen without waiting.
inline bool Ended(QProcess& program) {
    return program.state() == QProcess::NotRunning || program.waitForFinished(0);
}

// The square that the colours of `expected` cover in a picture of the main window, left of the
// tool panel: where the view shows the icon. Empty when none of them shows.
inline QRect ViewIn(const QImage& window, CellColour expected) {
    std::set<QRgb> colours;
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 32; ++column)
            colours.insert(expected(column, row));
    QRect box;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width() - kToolPanelWidth; ++x)
            if (colours.count(window.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

// "" when the view, in a picture of the main window, shows expected(column, row) in the middle of
// every cell; else what a person would see wrong.
inline std::string ViewDiffers(const QImage& window, CellColour expected) {
    if (window.isNull()) return "no picture of the window";
    const QRect view = ViewIn(window, expected);
    if (view.isEmpty()) return "the view shows none of the icon's colours";
    if (std::abs(view.width() - view.height()) > 1 || view.width() < 2 * 32)
        return QString("the icon's colours cover %1 x %2 pixels at (%3, %4), not a square view")
            .arg(view.width())
            .arg(view.height())
            .arg(view.x())
            .arg(view.y())
            .toStdString();
    const double pixelsPerUnit = view.width() / kViewUnits;
    QStringList wrong;
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 32; ++column) {
            const int x = view.x() + int((kCellUnits * column + kCellUnits / 2.0) * pixelsPerUnit);
            const int y = view.y() + int((kCellUnits * row + kCellUnits / 2.0) * pixelsPerUnit);
            const QRgb shown = window.pixel(x, y);
            if (shown != expected(column, row) && wrong.size() < 3)
                wrong << QString("cell (%1, %2) shows %3, not %4")
                             .arg(column)
                             .arg(row)
                             .arg(Hex(shown))
                             .arg(Hex(expected(column, row)));
        }
    return wrong.join("; ").toStdString();
}

// The grid dots in the view of a picture of the main window.
inline int GridDots(const QImage& window) {
    int dots = 0;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width() - kToolPanelWidth; ++x)
            dots += window.pixel(x, y) == kGridDots;
    return dots;
}

// "" when `shot`, a picture of a message box, shows `text` with the information icon as a box
// made here draws them (everything above the buttons alike); else where it differs.
inline std::string BoxDiffers(const QImage& shot, const QString& text) {
    if (shot.isNull()) return "no picture of the box";
    QMessageBox reference(QMessageBox::Information, "Tessaro", text, QMessageBox::Ok);
    reference.show();
    QApplication::processEvents();
    const QImage drawn = reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int buttonsTop = reference.findChild<QDialogButtonBox*>()->geometry().top();
    if (shot.width() != drawn.width())
        return QString("the box is %1 pixels wide, one with that message %2")
            .arg(shot.width())
            .arg(drawn.width())
            .toStdString();
    for (int y = 0; y < std::min(buttonsTop, shot.height()); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != drawn.pixel(x, y))
                return QString("the box differs from one with that message first at (%1, %2)")
                    .arg(x)
                    .arg(y)
                    .toStdString();
    return "";
}

// The program's first window, main window or message box, whichever shows first.
struct FirstWindow {
    TopWindow main;
    TopWindow box;
};

inline FirstWindow WaitForAWindow(const XServer& x, QProcess& program) {
    FirstWindow shown;
    WaitFor([&] {
        for (const TopWindow& window : x.visibleWindows("Tessaro"))
            (window.dialog ? shown.box : shown.main) = window;
        return !shown.main.id.isEmpty() || !shown.box.id.isEmpty() || Ended(program);
    });
    return shown;
}

// Polls pictures of the main window until its view shows `expected`: "" then, else what it
// showed last.
inline std::string WaitForView(const XServer& x, const QString& window, CellColour expected) {
    std::string why;
    WaitFor([&] {
        why = ViewDiffers(x.picture(window), expected);
        return why.empty();
    });
    return why;
}

}  // namespace tessaro::test::screen
