#include <gtest/gtest.h>

#include <QApplication>

#include "common/Isolation.h"
#include "platform/ItalianLanguage.h"
#include "qt/Modal.h"
#include "qt/StubOpener.h"

namespace {

// Answers a test set up for dialogs that never showed end with it.
class DropPendingAnswers : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (QObject* answer : tessaro::test::PendingAnswers().children())
            delete answer;
    }
};

}  // namespace

// Widget tests run headless on Qt's offscreen platform unless told otherwise, in folders of their
// own; web addresses go to an opener that only writes them down, never to a browser.
int main(int argc, char** argv) {
    tessaro::test::IsolateFromTheUser();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    tessaro::test::StubTheOpener();
    // As the program starts: Qt's system locale with Italian dates.
    tessaro::ItalianSystemDates dates;
    QApplication app(argc, argv);
    dates.restore();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DropPendingAnswers);
    return RUN_ALL_TESTS();
}
