#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tessaro::test {

// How long a test waits for a dialog it expects: well under ctest's limit, and enough for a
// busy machine and a sanitized build.
inline constexpr qint64 kDialogWaitMs = 20000;

// The parent of every answer still waiting; the test main empties it after each test, so an
// answer never reaches a later test's dialog.
inline QObject& PendingAnswers() {
    static QObject pending;
    return pending;
}

// The shown modal dialog of type T, or nullptr.
template <typename T>
T* ShownDialog() {
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) return dialog;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<T*>(widget);
            dialog && dialog->isVisible() && dialog->isModal())
            return dialog;
    return nullptr;
}

// Runs `answer` on the next modal dialog of type T as soon as it shows (polled from the event
// loop the dialog runs), so a test can answer real message boxes and file dialogs. When none
// shows within kDialogWaitMs the test fails, naming the dialog, and every modal dialog shown is
// rejected so that the test can end.
template <typename T>
void AnswerNext(std::function<void(T*)> answer) {
    auto* timer = new QTimer(&PendingAnswers());
    QElapsedTimer waited;
    waited.start();
    QObject::connect(timer, &QTimer::timeout, [timer, answer, waited] {
        if (T* dialog = ShownDialog<T>()) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
            return;
        }
        if (waited.elapsed() < kDialogWaitMs) return;
        timer->stop();
        timer->deleteLater();
        ADD_FAILURE() << "no " << T::staticMetaObject.className() << " showed within "
                      << kDialogWaitMs / 1000 << " s";
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                dialog->reject();
    });
    timer->start(10);
}

}  // namespace tessaro::test
