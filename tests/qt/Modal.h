#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace tessaro::test {

// Runs `answer` on the next modal dialog of type T as soon as it shows (polled from the event
// loop the dialog runs), so a test can answer real message boxes and file dialogs.
template <typename T>
void AnswerNext(std::function<void(T*)> answer) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start(10);
}

}  // namespace tessaro::test
