#pragma once

#include <QTemporaryDir>
#include <memory>

#include "shell/Form1.h"

namespace tessaro::test {

// A main window after startup, with its INI file in a fresh temporary folder.
struct TestWindow {
    QTemporaryDir program;
    QTemporaryDir user;
    std::unique_ptr<Form1> window;

    TestWindow() : window(std::make_unique<Form1>(StartupPaths{program.path(), user.path()})) {
        window->load();
        window->show();
    }
    Form1* operator->() const { return window.get(); }
    Form1& operator*() const { return *window; }
    QString iniPath() const { return program.filePath("Tessaro.ini"); }
};

}  // namespace tessaro::test
