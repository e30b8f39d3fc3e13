/*
 * Carries out the editor's platform requests with Qt: modal questions, the busy pointer and a pass
 * over pending events. The only state kept between calls is whether the busy cursor is on.
 */
#include "shell/QtServices.h"

#include <QApplication>
#include <QMessageBox>

namespace tessaro {

Services::Answer QtServices::messageBox(const std::string& text, Buttons buttons,
                                        const std::string& title) {
    QMessageBox::StandardButtons standard = QMessageBox::Ok;
    if (buttons == Buttons::YesNo) standard = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel)
        standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    QMessageBox box(QMessageBox::NoIcon,
                    title.empty() ? QStringLiteral("Tessaro") : QString::fromStdString(title),
                    QString::fromStdString(text), standard, m_owner);
    // Escape or closing the box counts as Cancel where that button exists, otherwise as No; a box
    // with only Ok ends in the default case.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return Answer::Ok;
    }
}

// Qt keeps override cursors on a stack, so each set needs exactly one restore. Acting only on a
// change of m_busy keeps them paired: Busy twice pushes one cursor, and the next other pointer
// pops it.
void QtServices::setPointer(Pointer pointer) {
    const bool busy = pointer == Pointer::Busy;
    if (busy == m_busy) return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Paints and timers run here, while clicks and keys stay queued, so the user cannot start another
// command in the middle of one.
void QtServices::pendingEvents() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace tessaro
