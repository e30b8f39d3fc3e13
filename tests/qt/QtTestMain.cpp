#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>

#include "qt/UrlRecorder.h"

// Widget tests run headless on Qt's offscreen platform unless told otherwise; web addresses go
// to a recorder instead of a browser.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const char* scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(scheme, &tessaro::test::UrlRecorder::instance(), "open");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
