/*
 * Runs the real services against small shell scripts that take the place of xdg-open, and checks
 * what the caller is told and when. Each script reports through files in its scratch folder, which
 * the tests poll while they keep the event loop turning, since the answer arrives through that
 * loop. PATH holds nothing but that folder, so a script may use only shell built-ins and programs
 * named by their full path, such as /bin/sleep. The last test starts no opener and checks only the
 * file addresses.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "core/Doubles.h"
#include "editor/AuxiliaryCommands.h"
#include "editor/MakerAddress.h"
#include "qt/Modal.h"
#include "qt/StubOpener.h"
#include "shell/QtServices.h"

namespace tessaro {
namespace {

// PATH is a scratch folder of its own, where a test writes the `xdg-open` it wants (or none).
struct OpenerFolder {
    QTemporaryDir bin;
    // Saved by its initializer, before the constructor's body replaces PATH. The destructor
    // restores it before the folder itself is removed.
    QByteArray savedPath = qgetenv("PATH");

    OpenerFolder() { qputenv("PATH", QFile::encodeName(bin.path())); }
    ~OpenerFolder() { qputenv("PATH", savedPath); }
    bool write(const QByteArray& body) const { return test::WriteOpener(bin.path(), body); }
    QByteArray file(const char* name) const { return QFile::encodeName(bin.filePath(name)); }
    QByteArray read(const char* name) const {
        QFile f(bin.filePath(name));
        // A file not yet written reads as empty, so a waiting test can treat missing and empty
        // alike.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The real services, telling when an opener has called back.
struct ObservedServices : QtServices {
    ObservedServices() : QtServices(nullptr) {}
    void openUrl(const std::string& address, std::function<void(bool)> done) override {
        QtServices::openUrl(address, [this, done = std::move(done)](bool opened) {
            // Counted before done runs, so the count is already up while done is at work, for
            // example showing a message box.
            ++callbacks;
            done(opened);
        });
    }
    int callbacks = 0;
};

// Counts the message boxes shown, takes their text and closes them.
struct BoxWatcher {
    // Polls every 5 ms. The timer also fires inside the event loop of a modal box, so it can close
    // a box that would otherwise hold up the test.
    QTimer timer;
    QStringList texts;
    BoxWatcher() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = test::ShownDialog<QMessageBox>()) {
                texts << box->text();
                box->accept();
            }
        });
        timer.start(5);
    }
};

TEST(WebOpener, TheWebLinkTellsWhenTheOpenerFailsAndNothingWhenItSucceeds) {
    const struct {
        const char* what;
        QByteArray opener;  // empty: no opener on PATH
        bool opens;
    } cases[] = {
        {"exits with 0", "exit 0", true},
        {"exits with 3, as xdg-open when no program can open the address", "exit 3", false},
        {"is killed", "kill -9 $$", false},
        {"is not installed", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenerFolder folder;
        if (!c.opener.isEmpty()) {
            // The script notes its argument count and first argument before the line that ends it,
            // so even the killed opener leaves them behind.
            ASSERT_TRUE(folder.write("printf '%s|%s' \"$#\" \"$1\" > '" + folder.file("args") +
                                     "'\n" + c.opener));
        }
        ObservedServices services;
        BoxWatcher boxes;

        // An address as the start works one out, with a blank and a letter beyond ASCII.
        const std::string address = "file:///usr/share/tessaro/guida%20d%27uso/citt%C3%A0.html";
        OpenWebLink(services, address);
        ASSERT_TRUE(QTest::qWaitFor([&] { return services.callbacks == 1; }, test::kDialogWaitMs));
        // Gives a late box or a second callback the chance to appear before the checks.
        QApplication::processEvents();

        if (c.opens) {
            EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(", ").toStdString();
        } else {
            EXPECT_EQ(boxes.texts, QStringList{"Impossibile stabilire la comunicazione"});
        }
        if (!c.opener.isEmpty()) {
            // The escapes must arrive undecoded, and the leading 1 shows that the address was not
            // split.
            EXPECT_EQ(folder.read("args"), "1|" + QByteArray::fromStdString(address))
                << "the address as the one argument";
        }
        EXPECT_EQ(services.callbacks, 1);
    }
}

TEST(WebOpener, TheWindowGoesOnWhileTheOpenerRuns) {
    OpenerFolder folder;
    // Like xdg-open handing the address to a browser that it waits for.
    ASSERT_TRUE(folder.write(": > '" + folder.file("started") + "'\nwhile [ ! -e '" +
                             folder.file("release") + "' ]; do /bin/sleep 0.02; done\nexit 3"));
    ObservedServices services;
    // Empty means no answer yet, which differs from an answer of false: the checks on result ask
    // the first, the one on *result the second.
    std::optional<bool> result;
    services.openUrl("file:///nowhere", [&result](bool opened) { result = opened; });
    EXPECT_FALSE(result) << "the call returns at once";

    bool timerRan = false;
    // Fires only if the event loop turns, so it shows that the running opener does not block it.
    QTimer::singleShot(0, [&timerRan] { timerRan = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder.bin.filePath("started")); },
                                test::kDialogWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return timerRan; }, test::kDialogWaitMs));
    EXPECT_FALSE(result) << "the opener still runs";

    // Opening for writing creates the file, which ends the script's loop; its exit code 3 then
    // gives false.
    QFile(folder.bin.filePath("release")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, test::kDialogWaitMs));
    EXPECT_FALSE(*result);
}

TEST(WebOpener, AnOpenerStillRunningWhenTheServicesEndIsEndedWithoutACallBack) {
    OpenerFolder folder;
    // With exec, sleep takes over the shell's process and keeps the noted pid, so the pid checked
    // later is that of the long-running program itself.
    ASSERT_TRUE(folder.write("echo $$ > '" + folder.file("pid") + "'\nexec /bin/sleep 1000"));
    bool called = false;
    qint64 pid = 0;
    {
        ObservedServices services;
        services.openUrl("file:///nowhere", [&called](bool) { called = true; });
        // Waits for content, not mere existence, because the shell creates the file before echo
        // fills it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !folder.read("pid").trimmed().isEmpty(); },
                                    test::kDialogWaitMs));
        pid = folder.read("pid").trimmed().toLongLong();
        ASSERT_GT(pid, 0);
        // Signal 0 sends nothing and only asks whether the process exists.
        EXPECT_EQ(kill(static_cast<pid_t>(pid), 0), 0) << "running";
    }
    QApplication::processEvents();
    EXPECT_FALSE(called);
    // An ended process that nobody has waited for still answers signal 0, so a failure here shows
    // that it was reaped too.
    EXPECT_NE(kill(static_cast<pid_t>(pid), 0), 0) << "ended and reaped";
}

// Qt reads the address back as the very path, whatever letters it holds.
TEST(WebOpener, FileUrlsOfPathsWithBlanksAndLettersAreValid) {
    for (const QString& path : {QString("/usr/share/tessaro/guida/index.html"),
                                QString("/home/Anna Rossi/Città/così #1?/guida.html"),
                                QString("/tmp/100% [x]/a;b&c=d+e@f'g\"h\\i")}) {
        // Strict mode rejects a badly escaped address instead of repairing it. Left unescaped, #
        // would start a fragment and ? a query, and the path read back would be cut short.
        const QUrl url(QString::fromStdString(FileUrl(QFile::encodeName(path).toStdString())),
                       QUrl::StrictMode);
        EXPECT_TRUE(url.isValid()) << url.errorString().toStdString();
        EXPECT_EQ(url.scheme(), "file");
        EXPECT_EQ(url.toLocalFile(), path);
    }
}

}  // namespace
}  // namespace tessaro
