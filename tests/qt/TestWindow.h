#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "editor/MakerAddress.h"
#include "shell/Form1.h"

namespace tessaro::test {

// A main window after startup, with its INI file in a fresh temporary folder. `iniText`, when
// given, is the content of that file before the window starts.
struct TestWindow {
    QTemporaryDir program;
    QTemporaryDir user;
    QTemporaryDir state;  // the recovery records' folder, its own to each window
    std::unique_ptr<Form1> window;

    explicit TestWindow(const QByteArray& iniText = {}) {
        if (!iniText.isEmpty()) {
            QFile ini(iniPath());
            if (ini.open(QIODevice::WriteOnly)) ini.write(iniText);
        }
        window = std::make_unique<Form1>(
            StartupPaths{program.path(), user.path(), state.filePath("tessaro"),
                         MakerWebAddressFor(QCoreApplication::applicationDirPath().toStdString())});
        window->load();
        window->show();
    }
    Form1* operator->() const { return window.get(); }
    Form1& operator*() const { return *window; }
    QString iniPath() const { return program.filePath("Tessaro.ini"); }

    // Makes the window the active one, as shortcuts need; false when it does not become so.
    bool activate() const {
        QApplication::setActiveWindow(window.get());
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
};

}  // namespace tessaro::test
