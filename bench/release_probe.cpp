// Times the release of a pencil stroke on the window's thread, with the recovery record kept and
// without it, interleaved in one run: the release handler and what runs as the window's thread
// goes idle (where the record is brought up to date). Two windows of the real program, one
// with a private state folder and one with none.
// Usage: release_probe [STROKES]. Prints the median and the largest time of each, in
// microseconds, and the difference of the medians.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "shell/Form1.h"
#include "view/PicContainer.h"

namespace {

struct Window {
    QTemporaryDir program, user, state;
    std::unique_ptr<tessaro::Form1> form;
    std::vector<double> micros;

    explicit Window(bool record) {
        form = std::make_unique<tessaro::Form1>(tessaro::StartupPaths{
            program.path(), user.path(), record ? state.filePath("tessaro") : QString()});
        form->load();
        form->show();
    }

    // One stroke of one cell; the release and the idle work after it are timed.
    void stroke(int n) {
        tessaro::PicContainer* view = form->view();
        const double unit = view->width() / 481.0;
        const QPointF at(((n % 32) * 15 + 7.5) * unit, ((n / 32 % 32) * 15 + 7.5) * unit);
        QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &press);
        QCoreApplication::processEvents();
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendEvent(view, &release);
        emit QAbstractEventDispatcher::instance()->aboutToBlock();
        micros.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
        QCoreApplication::processEvents();
    }

    double median() {
        std::sort(micros.begin(), micros.end());
        return micros[micros.size() / 2];
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int strokes = argc > 1 ? std::atoi(argv[1]) : 400;
    Window with(true), without(false);
    for (int i = 0; i < strokes; ++i) {
        with.stroke(i);
        without.stroke(i);
    }
    const double a = with.median(), b = without.median();
    std::printf("with the record: median %.1f us, largest %.1f us\n", a, with.micros.back());
    std::printf("without it:      median %.1f us, largest %.1f us\n", b, without.micros.back());
    std::printf("difference of the medians: %.1f us\n", a - b);
    return 0;
}
