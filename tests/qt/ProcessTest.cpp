#include <gtest/gtest.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace tessaro {
namespace {

// The real program, copied into a folder of its own so that its Tessaro.ini lands there, with a
// private lock folder and configuration folder.
struct Installed {
    QTemporaryDir program;
    QTemporaryDir runtime;
    QTemporaryDir config;

    Installed() { QFile::copy(TESSARO_BINARY, binary()); }
    QString binary() const { return program.filePath("tessaro"); }
    QString ini() const { return program.filePath("Tessaro.ini"); }
    QString lock() const { return runtime.filePath(QString("tessaro-%1.lock").arg(getuid())); }

    std::unique_ptr<QProcess> start() const {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("XDG_CONFIG_HOME", config.path());
        process->setProcessEnvironment(env);
        process->setProgram(binary());
        process->start();
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    // Waits until a started instance holds the lock (it is then past the instance check).
    bool waitForLock() const {
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            if (QFile::exists(lock())) return true;
            QThread::msleep(20);
        }
        return false;
    }

    void writeIni(const QByteArray& text) const {
        QFile file(ini());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray readIni() const {
        QFile file(ini());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Ends an instance as the desktop session would, and waits for it.
void EndSession(QProcess& process) {
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
}

TEST(Process, ASecondInstanceEndsAtOnceAndTheFirstGoesOn) {
    Installed app;
    auto first = app.start();
    ASSERT_TRUE(app.waitForLock());
    auto second = app.start();
    ASSERT_TRUE(second->waitForFinished(10000)) << "the second instance must end by itself";
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardError().isEmpty());
    EXPECT_EQ(first->state(), QProcess::Running);
    EndSession(*first);
}

TEST(Process, ALockLeftByACrashDoesNotBlockTheNextStart) {
    Installed app;
    auto crashed = app.start();
    ASSERT_TRUE(app.waitForLock());
    crashed->kill();
    crashed->waitForFinished();
    ASSERT_TRUE(QFile::exists(app.lock()));

    auto next = app.start();
    EXPECT_FALSE(next->waitForFinished(1500)) << "the next start must keep running";
    EndSession(*next);
    EXPECT_FALSE(app.readIni().isEmpty()) << "it ran to its end and wrote its options";
}

TEST(Process, OptionsAreWrittenAtTheSessionEndAndReadAtTheNextStart) {
    Installed app;
    auto first = app.start();
    ASSERT_TRUE(app.waitForLock());
    EndSession(*first);
    EXPECT_EQ(app.readIni(),
              "[Option]\nTrasparente=9333333\nSfondoBMP=12632256\nGriglia=-1\nLivelliUndo=20\n");

    // Values of its own survive a run, and so does every other line of the file.
    app.writeIni(
        "; mine\r\n[Option]\r\nGriglia=0\r\nTrasparente=255\r\nAltro=x\r\n"
        "LivelliUndo=3\r\nSfondoBMP=0\r\n");
    auto second = app.start();
    ASSERT_TRUE(app.waitForLock());
    EndSession(*second);
    EXPECT_EQ(app.readIni(),
              "; mine\r\n[Option]\r\nGriglia=0\r\nTrasparente=255\r\nAltro=x\r\n"
              "LivelliUndo=3\r\nSfondoBMP=0\r\n");
}

TEST(Process, AGarbledIniFileDoesNotStopTheProgram) {
    Installed app;
    static const char raw[] =
        "\x00\xff[Option\n=\n==\nTrasparente\nGriglia=yes\n[Option]\nLivelliUndo=99999999999\n"
        "\x01\x02\x03";
    const QByteArray garbage(raw, sizeof(raw) - 1);
    app.writeIni(garbage);
    auto process = app.start();
    ASSERT_TRUE(app.waitForLock());
    EXPECT_FALSE(process->waitForFinished(1000));
    EndSession(*process);
    const QByteArray after = app.readIni();
    EXPECT_TRUE(after.startsWith(garbage.left(2))) << "lines it does not write stay as they were";
    for (const char* key : {"Trasparente=", "SfondoBMP=", "Griglia=", "LivelliUndo=20"})
        EXPECT_TRUE(after.contains(key)) << key;
}

}  // namespace
}  // namespace tessaro
