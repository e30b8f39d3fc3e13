#pragma once

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessaro::test {

// How long a step may take, in milliseconds: generous, for a busy two-core machine.
constexpr int kPatience = 10000;

// Polls `condition` every 20 ms until it holds (true) or `ms` have passed (false).
inline bool WaitFor(const std::function<bool()>& condition, int ms = kPatience) {
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
    return true;
}

// Runs a helper program to its end with `environment`: its standard output, or nothing when it
// could not start, did not end in time or ended with an error.
inline std::optional<QByteArray> Output(const QString& program, const QStringList& arguments,
                                        const QProcessEnvironment& environment) {
    QProcess helper;
    helper.setProcessEnvironment(environment);
    helper.start(program, arguments);
    if (!helper.waitForFinished(kPatience)) return std::nullopt;
    if (helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0) return std::nullopt;
    return helper.readAllStandardOutput();
}

// The real program, copied into a folder of its own with a private lock folder and
// configuration folder. As a copy of the build folder (with its marker) it keeps its Tessaro.ini
// beside itself; installed (without) it keeps it in the configuration folder.
struct Installed {
    QTemporaryDir program;
    QTemporaryDir runtime;
    QTemporaryDir config;
    QTemporaryDir state;  // XDG_STATE_HOME: the recovery records lie in its folder "tessaro"

    explicit Installed(bool asBuilt = true) {
        QFile::copy(TESSARO_BINARY, binary());
        const QString marker = QFileInfo(TESSARO_BINARY).dir().filePath("TessaroBuildFolder");
        if (asBuilt) QFile::copy(marker, program.filePath("TessaroBuildFolder"));
    }
    QString binary() const { return program.filePath("tessaro"); }
    QString ini() const { return program.filePath("Tessaro.ini"); }
    QString lock() const { return runtime.filePath(QString("tessaro-%1.lock").arg(getuid())); }

    // Starts it headless with `arguments`; the variables of `extra` are added or replace others.
    std::unique_ptr<QProcess> start(const QStringList& arguments = {},
                                    const QProcessEnvironment& extra = {}) const {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("XDG_CONFIG_HOME", config.path());
        // Its own, unless `extra` names another than the test process's own: a record one run
        // leaves must never reach another test's program.
        const QString ownState = extra.value("XDG_STATE_HOME", env.value("XDG_STATE_HOME"));
        const bool stateGiven = ownState != env.value("XDG_STATE_HOME");
        env.insert(extra);
        env.insert("XDG_STATE_HOME", stateGiven ? ownState : state.path());
        process->setProcessEnvironment(env);
        process->setProgram(binary());
        process->setArguments(arguments);
        // It ends with the test process, even one that crashed.
        process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process->start();
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    // Waits until a started instance holds the lock (it is then past the instance check).
    bool waitForLock() const {
        return WaitFor([this] { return lockHeld(); });
    }

    // The kernel lists the lock file's flock in /proc/locks; looking never takes the lock.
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
inline void EndSession(QProcess& process) {
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(kPatience));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
}

// A top-level window as the X server knows it: its id and whether it is a dialog.
struct TopWindow {
    QString id;
    bool dialog = false;
};

// An X server of its own (Xvfb, no window manager) for programs started with environment(): it
// picks a free display number itself, so tests running side by side never meet. Seen and driven
// from outside with xdotool, xprop and ImageMagick's import, as a person at the screen would.
class XServer {
  public:
    static bool available() { return !QStandardPaths::findExecutable("Xvfb").isEmpty(); }

    // The first missing program of those that look at the screen and press keys; "" when none is.
    static QString missingTools() {
        for (const char* tool : {"xdotool", "xprop", "import"})
            if (QStandardPaths::findExecutable(tool).isEmpty()) return tool;
        return "";
    }

    XServer() {
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.setStandardErrorFile(QProcess::nullDevice());
        // The server ends with the test process, even one that crashed.
        m_server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // -displayfd 1: the display number arrives on standard output once clients may connect.
        m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-dpi", "96",
                                "-nolisten", "tcp", "-noreset"});
        QDeadlineTimer deadline(kPatience);
        while (!m_server.canReadLine() && !deadline.hasExpired() &&
               m_server.state() != QProcess::NotRunning)
            m_server.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        if (m_server.canReadLine()) m_display = ":" + QString(m_server.readLine()).trimmed();
    }

    ~XServer() {
        m_server.terminate();
        if (!m_server.waitForFinished(kPatience)) m_server.kill();
    }

    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty when the server did not start.
    QString display() const { return m_display; }

    // What a program needs to show its windows here.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        return env;
    }

    // The mapped top-level windows titled exactly `title`.
    std::vector<TopWindow> visibleWindows(const QString& title) const {
        std::vector<TopWindow> windows;
        const auto ids = Output("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"},
                                environment());
        if (!ids) return windows;
        for (const QByteArray& id : ids->split('\n')) {
            if (id.trimmed().isEmpty()) continue;
            const auto type =
                Output("xprop", {"-id", id.trimmed(), "_NET_WM_WINDOW_TYPE"}, environment());
            if (!type) continue;  // gone meanwhile
            windows.push_back(
                {QString(id.trimmed()), type->contains("_NET_WM_WINDOW_TYPE_DIALOG")});
        }
        return windows;
    }

    // What `window` shows, without frame; a null image when it is gone.
    QImage picture(const QString& window) const {
        const auto png = Output("import", {"-window", window, "png:-"}, environment());
        return png ? QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32) : QImage();
    }

    // Gives `window` the keyboard focus (there is no window manager to do it) and presses Return.
    void pressReturn(const QString& window) const {
        Output("xdotool", {"windowfocus", "--sync", window}, environment());
        Output("xdotool", {"key", "--window", window, "Return"}, environment());
    }

  private:
    QProcess m_server;
    QString m_display;
};

}  // namespace tessaro::test
