#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "qt/Process.h"
#include "qt/ProgramScreen.h"

namespace tessaro {
namespace {

using namespace test::screen;
using test::EndSession;
using test::Installed;
using test::TopWindow;
using test::WaitFor;
using test::XServer;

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

// Two starts that would share the recovery records, or an options file beside the program,
// meet at a lock kept beside those, whatever their runtime and temporary folders.
TEST(Process, StartsThatShareTheRecordsOrTheOptionsFileMeet) {
    for (const bool shareRecords : {true, false}) {
        SCOPED_TRACE(shareRecords ? "the records' folder" : "the options beside the program");
        Installed app;
        auto first = app.start();
        ASSERT_TRUE(app.waitForLock());
        QTemporaryDir runtime, temporary, state;
        QProcessEnvironment elsewhere;
        elsewhere.insert("XDG_RUNTIME_DIR", runtime.path());
        elsewhere.insert("TMPDIR", temporary.path());
        if (!shareRecords) elsewhere.insert("XDG_STATE_HOME", state.path());
        auto second = app.start({}, elsewhere);
        EXPECT_TRUE(second->waitForFinished(test::kPatience)) << "both run";
        EXPECT_EQ(first->state(), QProcess::Running);
        EndSession(*first);
    }
}

TEST(Process, ALockLeftByACrashDoesNotBlockTheNextStart) {
    Installed app;
    auto crashed = app.start();
    ASSERT_TRUE(app.waitForLock());
    crashed->kill();
    crashed->waitForFinished();
    ASSERT_TRUE(QFile::exists(app.lock()));

    auto next = app.start();
    EXPECT_TRUE(app.waitForLock()) << "the next start must take the lock and keep running";
    EXPECT_EQ(next->state(), QProcess::Running);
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
        // A file in its place becomes the lock; a folder can't, and the program starts anyway.
        if (QFileInfo(app.lock()).isFile())
            EXPECT_TRUE(app.waitForLock()) << leftover.what;
        else
            EXPECT_FALSE(process->waitForFinished(1500)) << leftover.what;
        EndSession(*process);
        EXPECT_FALSE(app.readIni().isEmpty()) << leftover.what << ": it ran and wrote its options";
    }
}

// A runtime folder that others may write is no place for the lock: one planted and held there
// does not stop the start.
TEST(Process, ARuntimeFolderOthersMayWriteCannotBlockTheStart) {
    Installed app;
    QTemporaryDir shared;
    QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777));
    const QString planted = shared.filePath(QString("tessaro-%1.lock").arg(getuid()));
    const int fd = open(QFile::encodeName(planted).constData(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    QProcessEnvironment writable;
    writable.insert("XDG_RUNTIME_DIR", shared.path());
    writable.insert("TMPDIR", app.runtime.path());
    auto process = app.start({}, writable);
    EXPECT_FALSE(process->waitForFinished(1500)) << "blocked by a planted lock";
    EndSession(*process);
    close(fd);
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
    QProcessEnvironment without;
    without.insert("XDG_RUNTIME_DIR", "");  // as unset: no runtime folder
    without.insert("TMPDIR", shared.path());
    auto process = app.start({}, without);
    EXPECT_FALSE(process->waitForFinished(1500)) << "blocked by a planted lock";
    EndSession(*process);
    for (const int fd : held)
        close(fd);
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

TEST(Process, TheSessionEndingUnderAStartupBoxEndsTheProgramAsThatBoxWould) {
    // Nobody answers the box: under the offscreen platform it stays open until the session end.
    const struct {
        const char* name;
        QByteArray content;
        bool optionsWritten;
    } files[] = {
        {"rotta.ico", "not an icon at all", true},  // "damaged": startup goes on, a normal exit
        {"x.png", "\x89PNG", false},                // unsupported: the program ends at once
    };
    for (const auto& file : files) {
        Installed app;
        const QString path = app.program.filePath(file.name);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.content);
        out.close();
        auto process = app.start({path});
        ASSERT_TRUE(app.waitForLock()) << file.name;
        process->terminate();
        if (!process->waitForFinished(test::kPatience)) {
            ADD_FAILURE() << file.name << ": still running";
            continue;
        }
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit) << file.name;
        EXPECT_EQ(QFile::exists(app.ini()), file.optionsWritten) << file.name;
    }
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

// The default options as the first run writes them at its end.
const char* const kDefaultIni =
    "[Option]\nTrasparente=9333333\nSfondoBMP=12632256\nGriglia=-1\nLivelliUndo=20\n";

// Makes a picture with ImageMagick: the quadrants of Quadrants(), each `cell` large, in the
// format of the name's extension, then moves it to `path`.
void MakePicture(const QString& path, const QString& cell) {
    const QString made = QFileInfo(path).absolutePath() + "/made." + QFileInfo(path).suffix();
    ASSERT_TRUE(test::Output("convert",
                             {"-size", cell, "xc:#ff0000", "xc:#00ff00", "+append", "(", "-size",
                              cell, "xc:#0000ff", "xc:#ffff00", "+append", ")", "-append", made},
                             QProcessEnvironment::systemEnvironment()))
        << "ImageMagick's convert is needed";
    ASSERT_TRUE(QFile::rename(made, path));
}

// The real program on a real X server, started with files named on its command line.
class OnScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!XServer::available())
            GTEST_SKIP() << "Xvfb is not installed: these tests look at the program's windows on "
                            "an X server of their own";
        ASSERT_EQ(XServer::missingTools(), "") << "not installed; scripts/deps.sh test installs it";
        x = std::make_unique<XServer>();
        ASSERT_FALSE(x->display().isEmpty()) << "Xvfb did not start";
        ASSERT_TRUE(files.isValid());
    }

    // A folder for the test's files; `relative` may hold blanks and any letters.
    QString folder(const QString& relative) const {
        const QString path = files.filePath(relative);
        EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
        return path;
    }

    std::unique_ptr<XServer> x;
    QTemporaryDir files;
    Installed app;
};

struct IconCase {
    const char* name;
    const char* folder;
    const char* file;
    // The arguments that name `path`.
    QStringList (*arguments)(const QString& path);
    // LC_ALL for the program, or nullptr for the tests' own.
    const char* locale = nullptr;
};

void PrintTo(const IconCase& c, std::ostream* out) {
    *out << c.name;
}

QString Quoted(const QString& path) {
    return '"' + path + '"';
}

const IconCase kIconCases[] = {
    {"BlanksInTheFolder", "le mie icone", "due.ico",
     [](const QString& p) { return QStringList{p}; }},
    {"BlanksInTheFileName", "icone", "la mia icona.ico",
     [](const QString& p) { return QStringList{p}; }},
    {"QuotesInsideTheArgument", "le mie icone", "due.ico",
     [](const QString& p) { return QStringList{Quoted(p)}; }},
    {"BlanksAroundTheQuotes", "le mie icone", "due.ico",
     [](const QString& p) { return QStringList{"  " + Quoted(p) + "  "}; }},
    // As a shell passes a path with blanks that no one quoted: the program joins the words.
    {"SplitAtItsBlanks", "le mie  icone", "due.ico", [](const QString& p) { return p.split(' '); }},
    {"SplitAndQuoted", "le mie icone", "due.ico",
     [](const QString& p) { return Quoted(p).split(' '); }},
    {"SplitWithBlanksAroundTheQuotes", "le mie icone", "due.ico",
     [](const QString& p) { return QStringList{""} + Quoted(p).split(' ') + QStringList{" "}; }},
    {"NonAsciiFolder", "Città già ñandú дом", "due.ico",
     [](const QString& p) { return QStringList{p}; }},
    {"NonAsciiFolderInTheCLocale", "Città già ñandú дом", "due.ico",
     [](const QString& p) { return QStringList{Quoted(p)}; }, "C"},
    // A picture is adapted: 64 x 32 pixels stretched into the 32 x 32 icon.
    {"APictureWithBlanksQuoted", "le mie immagini", "due quadri.bmp",
     [](const QString& p) { return QStringList{" " + Quoted(p)}; }},
};

class IconOnTheCommandLine : public OnScreen, public ::testing::WithParamInterface<IconCase> {};

TEST_P(IconOnTheCommandLine, OpensAndTheWindowShowsIt) {
    const IconCase& c = GetParam();
    const QString path = folder(c.folder) + "/" + c.file;
    MakePicture(path, path.endsWith(".bmp") ? "32x16" : "16x16");
    QProcessEnvironment env = x->environment();
    if (c.locale) env.insert("LC_ALL", c.locale);
    auto program = app.start(c.arguments(path), env);

    const FirstWindow shown = WaitForAWindow(*x, *program);
    ASSERT_TRUE(shown.box.id.isEmpty()) << "a message showed instead of the icon";
    ASSERT_FALSE(shown.main.id.isEmpty())
        << "no window showed; the program " << (Ended(*program) ? "ended" : "goes on");
    EXPECT_EQ(WaitForView(*x, shown.main.id, Quadrants), "");
    EndSession(*program);
}

INSTANTIATE_TEST_SUITE_P(Process, IconOnTheCommandLine, ::testing::ValuesIn(kIconCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The INI file before the run: none, or one of the user's own.
class UnsupportedType : public OnScreen, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnsupportedType, ShowsTheMessageThenEndsWithoutWindowOrOptions) {
    const char* ini = GetParam();
    if (ini) app.writeIni(ini);
    const QString png = folder("le mie immagini") + "/x.png";
    MakePicture(png, "4x4");
    auto program = app.start({png}, x->environment());

    const FirstWindow shown = WaitForAWindow(*x, *program);
    ASSERT_TRUE(shown.main.id.isEmpty()) << "the main window showed";
    ASSERT_FALSE(shown.box.id.isEmpty())
        << "no message showed; the program " << (Ended(*program) ? "ended" : "goes on");
    std::string why;
    EXPECT_TRUE(WaitFor([&] {
        why = BoxDiffers(x->picture(shown.box.id), "Tipo file non supportato dal programma");
        return why.empty();
    })) << why;

    // Closed with Return (pressed again should the first press come before the box takes keys);
    // the main window must never show, and the program must end by itself.
    bool mainShown = false;
    QElapsedTimer sinceReturn;
    x->pressReturn(shown.box.id);
    sinceReturn.start();
    const bool ended = WaitFor([&] {
        bool boxShows = false;
        for (const TopWindow& window : x->visibleWindows("Tessaro"))
            (window.dialog ? boxShows : mainShown) = true;
        if (boxShows && sinceReturn.elapsed() > 2000) {
            x->pressReturn(shown.box.id);
            sinceReturn.restart();
        }
        return Ended(*program);
    });
    EXPECT_FALSE(mainShown) << "the main window showed after the message";
    ASSERT_TRUE(ended) << "the program goes on after the message";
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);

    if (ini)
        EXPECT_EQ(app.readIni(), QByteArray(ini)) << "the options file must stay as it was";
    else
        EXPECT_FALSE(QFile::exists(app.ini())) << "no options file may appear";
    EXPECT_FALSE(QFile::exists(app.config.filePath("tessaro/Tessaro.ini")));
}

INSTANTIATE_TEST_SUITE_P(
    Process, UnsupportedType,
    ::testing::Values(nullptr, "; mine\r\n[Option]\r\nGriglia=0\r\nTrasparente=255\r\n"),
    [](const auto& test) { return std::string(test.param ? "AnIniOfTheUsers" : "NoIni"); });

struct MissingCase {
    const char* name;
    const char* argument;  // relative to the test's folder
};

const MissingCase kMissingCases[] = {
    {"AnIcon", "le mie icone/nessuna.ico"},
    {"AnIconQuoted", "\"le mie icone/nessuna.ico\""},
    // Whether it exists is asked before its type.
    {"OfAnUnsupportedType", "le mie icone/nessuna.png"},
    {"InAMissingFolder", "nessuna cartella/due.ico"},
};

void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingFile : public OnScreen, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingFile, IsIgnoredAndTheProgramRunsWithTheBlankIcon) {
    folder("le mie icone");
    QString argument = GetParam().argument;
    const bool quoted = argument.startsWith('"');
    argument = files.filePath(argument.remove('"'));
    auto program = app.start({quoted ? Quoted(argument) : argument}, x->environment());

    const FirstWindow shown = WaitForAWindow(*x, *program);
    ASSERT_TRUE(shown.box.id.isEmpty()) << "a message showed";
    ASSERT_FALSE(shown.main.id.isEmpty())
        << "no window showed; the program " << (Ended(*program) ? "ended" : "goes on");
    EXPECT_EQ(WaitForView(*x, shown.main.id, Blank), "");
    EXPECT_GT(GridDots(x->picture(shown.main.id)), 32 * 32) << "the blank icon shows its grid";
    for (const TopWindow& window : x->visibleWindows("Tessaro"))
        EXPECT_FALSE(window.dialog) << "a message showed";

    EXPECT_FALSE(Ended(*program)) << "the program must keep running";
    EXPECT_FALSE(QFile::exists(app.ini())) << "the options are written at the end, not before";
    EndSession(*program);
    EXPECT_EQ(app.readIni(), kDefaultIni);
}

INSTANTIATE_TEST_SUITE_P(Process, MissingFile, ::testing::ValuesIn(kMissingCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The names of the threads of process `pid`.
QStringList ThreadNames(qint64 pid) {
    QStringList names;
    const QString tasks = QString("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + "/" + task + "/comm");
        if (comm.open(QIODevice::ReadOnly)) names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
}

TEST_F(OnScreen, TheFirstWindowNeedsNoPoolOfDrawingThreadsNorQtsCatalogue) {
    auto program = app.start({}, x->environment());
    const FirstWindow shown = WaitForAWindow(*x, *program);
    ASSERT_FALSE(shown.main.id.isEmpty()) << "no window showed";
    ASSERT_EQ(WaitForView(*x, shown.main.id, Blank), "");
    // Qt starts its pool when a large area is drawn through spans, as a stretched image is;
    // each of its threads holds a stack and an allocation arena for nothing.
    const QStringList names = ThreadNames(program->processId());
    ASSERT_FALSE(names.isEmpty());
    EXPECT_FALSE(names.contains("Thread (pooled)")) << names.join(", ").toStdString();
    // Qt's Italian catalogue is read when a dialog first asks for one of its texts.
    QFile maps(QString("/proc/%1/maps").arg(program->processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("qtbase_it.qm"));
    EndSession(*program);
}

TEST(ProcessOptionsFile, AnInstalledProgramKeepsItsOptionsInTheUsersFolder) {
    Installed app(false);
    auto process = app.start();
    ASSERT_TRUE(app.waitForLock());
    EndSession(*process);
    EXPECT_FALSE(QFile::exists(app.ini())) << "even where it could, it never writes beside itself";
    QFile user(app.config.filePath("tessaro/Tessaro.ini"));
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    EXPECT_EQ(user.readAll(), kDefaultIni);
}

TEST(ProcessOptionsFile, AReadOnlyFileBesideTheProgramIsReadAndTheUsersCopyWritten) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    Installed app;
    app.writeIni("; mine\n[Option]\nLivelliUndo=7\n");
    QFile::setPermissions(app.ini(), QFileDevice::ReadOwner);
    auto process = app.start();
    ASSERT_TRUE(app.waitForLock());
    EndSession(*process);
    QFile user(app.config.filePath("tessaro/Tessaro.ini"));
    ASSERT_TRUE(user.open(QIODevice::ReadOnly)) << "the options went nowhere";
    EXPECT_EQ(user.readAll(),
              "; mine\n[Option]\nLivelliUndo=7\nTrasparente=9333333\n"
              "SfondoBMP=12632256\nGriglia=-1\n");
    EXPECT_EQ(app.readIni(), "; mine\n[Option]\nLivelliUndo=7\n");
}

}  // namespace
}  // namespace tessaro
