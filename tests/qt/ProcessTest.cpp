#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <vector>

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

    // Started with `changes` applied over the private folders (an empty value unsets).
    std::unique_ptr<QProcess> start(const QList<QPair<QString, QString>>& changes = {}) const {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("XDG_CONFIG_HOME", config.path());
        for (const auto& [name, value] : changes)
            value.isEmpty() ? env.remove(name) : env.insert(name, value);
        process->setProcessEnvironment(env);
        process->setProgram(binary());
        process->start();
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    // Waits until a started instance holds the lock (it is then past the instance check): the
    // kernel lists the lock file's flock in /proc/locks. Looking never takes the lock itself.
    bool waitForLock() const {
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            if (lockHeld()) return true;
            QThread::msleep(20);
        }
        return false;
    }

    bool lockHeld() const {
        struct stat info {};
        if (stat(QFile::encodeName(lock()).constData(), &info) != 0) return false;
        QFile locks("/proc/locks");
        if (!locks.open(QIODevice::ReadOnly)) return false;
        // "1: FLOCK  ADVISORY  WRITE 1234 fe:01:5678 0 EOF": the inode ends the fifth field.
        const QByteArray inode = ":" + QByteArray::number(static_cast<qulonglong>(info.st_ino));
        for (const QByteArray& line : locks.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 5 && fields[1] == "FLOCK" && fields[5].endsWith(inode)) return true;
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

TEST(Process, NoLeftoverInPlaceOfTheLockStopsTheStart) {
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
    } leftovers[] = {
        {"an empty file", [](const QString& path) { QFile(path).open(QIODevice::WriteOnly); }},
        {"a garbled file",
         [](const QString& path) {
             QFile file(path);
             file.open(QIODevice::WriteOnly);
             file.write("\xff\x00garbage\n99999999999\n");
         }},
        {"a folder", [](const QString& path) { QDir().mkpath(path); }},
    };
    for (const auto& leftover : leftovers) {
        Installed app;
        leftover.make(app.lock());
        auto process = app.start();
        EXPECT_FALSE(process->waitForFinished(1500)) << leftover.what;
        EndSession(*process);
        EXPECT_FALSE(app.readIni().isEmpty()) << leftover.what << ": it ran and wrote its options";
    }
}

TEST(Process, WithoutARuntimeFolderNoOtherAccountCanBlockTheStart) {
    // Another account got to the shared temporary folder first: it holds locks at the names
    // this user would take there, in a folder anyone may write.
    Installed app;
    QTemporaryDir shared;
    const QString name = QString("tessaro-%1").arg(getuid());
    ASSERT_TRUE(QDir(shared.path()).mkdir(name));
    QFile::setPermissions(shared.filePath(name), QFileDevice::Permissions(0x7777));
    std::vector<int> held;
    for (const QString& planted :
         {shared.filePath(name + ".lock"), shared.filePath(name + "/" + name + ".lock")}) {
        const int fd = open(QFile::encodeName(planted).constData(), O_RDWR | O_CREAT, 0666);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
        held.push_back(fd);
    }
    auto process = app.start({{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", shared.path()}});
    EXPECT_FALSE(process->waitForFinished(1500)) << "blocked by a planted lock";
    EndSession(*process);
    for (const int fd : held)
        close(fd);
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

TEST(Process, AnyStoredUndoLimitGivesAWorkingProgram) {
    for (const char* limit : {"-1", "-32768"}) {
        Installed app;
        app.writeIni(QByteArray("[Option]\nLivelliUndo=") + limit + "\n");
        auto process = app.start();
        ASSERT_TRUE(app.waitForLock());
        // The session-end signal is taken only once startup is through: a crash shows first.
        EndSession(*process);
        EXPECT_TRUE(app.readIni().contains(QByteArray("LivelliUndo=") + limit)) << limit;
    }
}

}  // namespace
}  // namespace tessaro
