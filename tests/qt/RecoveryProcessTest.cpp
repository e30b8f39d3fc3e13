#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <QThread>

#include <csignal>

#include "files/RecoveryLog.h"
#include "qt/Process.h"
#include "qt/ProgramScreen.h"

// The real program killed, ended by the session or closed with unsaved work, and started
// again on an X server of its own: what the recovery record brings back, and when it asks.
namespace tessaro {
namespace {

using namespace test::screen;
using test::EndSession;
using test::Installed;
using test::WaitFor;
using test::XServer;

const QRgb kBlack = qRgb(0, 0, 0);

// The pencil's black in cell (2, 2), then in (5, 5), each a stroke of its own.
QRgb FirstStroke(int column, int row) {
    return column == 2 && row == 2 ? kBlack : kTransparent;
}
QRgb BothStrokes(int column, int row) {
    return (column == 2 && row == 2) || (column == 5 && row == 5) ? kBlack : kTransparent;
}

class RecoveryProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!XServer::available()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_EQ(XServer::missingTools(), "") << "not installed; scripts/deps.sh test installs it";
        x = std::make_unique<XServer>();
        ASSERT_FALSE(x->display().isEmpty()) << "Xvfb did not start";
    }

    // Starts the program and waits for its first window: the main one, or the record's question.
    FirstWindow start() {
        program = app.start({}, x->environment());
        return WaitForAWindow(*x, *program);
    }
    // Starts the program and waits for its main window with a blank view.
    void startBlank() {
        const FirstWindow shown = start();
        ASSERT_TRUE(shown.box.id.isEmpty()) << "a question came without unsaved work";
        ASSERT_FALSE(shown.main.id.isEmpty()) << "no window showed";
        main = shown.main.id;
        ASSERT_EQ(WaitForView(*x, main, Blank), "");
        view = ViewIn(x->picture(main), Blank);
    }

    // "" when the view of the main window, where the blank start showed it, shows
    // expected(column, row) in the middle of every cell, within the patience; else what it showed.
    std::string viewShows(CellColour expected) const {
        std::string why;
        WaitFor([&] {
            const QImage window = x->picture(main);
            why = window.isNull() ? "no picture of the window" : "";
            const double unit = view.width() / kViewUnits;
            for (int row = 0; row < 32 && why.empty(); ++row)
                for (int column = 0; column < 32 && why.empty(); ++column) {
                    const QRgb shown =
                        window.pixel(view.x() + int((kCellUnits * column + 7.5) * unit),
                                     view.y() + int((kCellUnits * row + 7.5) * unit));
                    if (shown != expected(column, row))
                        why = QString("cell (%1, %2) shows %3, not %4")
                                  .arg(column)
                                  .arg(row)
                                  .arg(Hex(shown))
                                  .arg(Hex(expected(column, row)))
                                  .toStdString();
                }
            return why.empty();
        });
        return why;
    }
    void xdotool(const QStringList& arguments) const {
        test::Output("xdotool", arguments, x->environment());
    }
    // The window-relative position of the centre of cell (column, row).
    QStringList cell(int column, int row) const {
        const double unit = view.width() / kViewUnits;
        return {QString::number(view.x() + int((kCellUnits * column + 7.5) * unit)),
                QString::number(view.y() + int((kCellUnits * row + 7.5) * unit))};
    }
    void click(int column, int row) const {
        xdotool(QStringList{"mousemove", "--window", main} + cell(column, row) +
                QStringList{"mousedown", "1", "mouseup", "1"});
    }
    void keys(const QString& window, const QStringList& names) const {
        xdotool({"windowfocus", "--sync", window});
        xdotool(QStringList{"key"} + names);
    }

    // The records in the state folder and the undo entries of the newest one that reads.
    QStringList records() const {
        return QDir(app.state.filePath("tessaro")).entryList({"record-*"}, QDir::Files);
    }
    int recordedUndoEntries() const {
        int entries = -1;
        for (const QString& name : records()) {
            QFile file(app.state.filePath("tessaro/" + name));
            if (!name.contains(".rec") || !file.open(QIODevice::ReadOnly)) continue;
            const QByteArray bytes = file.readAll();
            const RecordReading reading =
                DecodeRecord({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                              static_cast<std::size_t>(bytes.size())},
                             MachineId());
            if (reading.outcome == RecordReading::Outcome::Work)
                entries = std::max(entries, static_cast<int>(reading.work.undo.size()));
        }
        return entries;
    }
    // Two strokes, seen in the view and in the record.
    void drawBoth() {
        click(2, 2);
        ASSERT_EQ(viewShows(FirstStroke), "");
        click(5, 5);
        ASSERT_EQ(viewShows(BothStrokes), "");
        ASSERT_TRUE(WaitFor([this] { return recordedUndoEntries() == 3; }))
            << "the record holds " << recordedUndoEntries() << " undo entries, not 3";
    }
    void killHard() {
        program->kill();
        ASSERT_TRUE(program->waitForFinished(test::kPatience));
    }
    // Starts again: the record's question must come first, before the main window.
    QString startToTheQuestion() {
        const FirstWindow shown = start();
        EXPECT_FALSE(shown.box.id.isEmpty()) << "no question about the unsaved work";
        EXPECT_TRUE(shown.main.id.isEmpty()) << "the main window showed before the question";
        return shown.box.id;
    }
    // After the question: the main window and what its view shows.
    void expectMainShows(CellColour expected) {
        ASSERT_TRUE(WaitFor([&] {
            for (const test::TopWindow& window : x->visibleWindows("Tessaro"))
                if (!window.dialog) main = window.id;
            return !main.isEmpty();
        }));
        EXPECT_EQ(viewShows(expected), "");
    }
    void TearDown() override {
        if (program && program->state() != QProcess::NotRunning) EndSession(*program);
    }

    std::unique_ptr<XServer> x;
    Installed app;
    std::unique_ptr<QProcess> program;
    QString main;
    QRect view;
};

TEST_F(RecoveryProcess, AfterAKillReturnBringsBackTheStrokesAndTheirHistory) {
    startBlank();
    drawBoth();
    killHard();

    main.clear();
    x->pressReturn(startToTheQuestion());
    expectMainShows(BothStrokes);
    keys(main, {"ctrl+z"});
    EXPECT_EQ(viewShows(FirstStroke), "") << "undo steps back through the history";
    keys(main, {"ctrl+y"});
    EXPECT_EQ(viewShows(BothStrokes), "") << "and redo forward";
}

TEST_F(RecoveryProcess, AfterAKillEscapeDropsTheWork) {
    startBlank();
    drawBoth();
    killHard();

    main.clear();
    keys(startToTheQuestion(), {"Escape"});
    expectMainShows(Blank);
    EXPECT_TRUE(WaitFor([this] { return records().isEmpty(); }))
        << records().join(", ").toStdString();
}

TEST_F(RecoveryProcess, AKillDuringAStrokeBringsBackTheLastFinishedOne) {
    startBlank();
    click(2, 2);
    ASSERT_EQ(viewShows(FirstStroke), "");
    ASSERT_TRUE(WaitFor([this] { return recordedUndoEntries() == 2; }));
    xdotool(QStringList{"mousemove", "--window", main} + cell(5, 5) +
            QStringList{"mousedown", "1"});
    ASSERT_EQ(viewShows(BothStrokes), "") << "the stroke under way shows";
    killHard();
    xdotool({"mouseup", "1"});

    main.clear();
    x->pressReturn(startToTheQuestion());
    expectMainShows(FirstStroke);
}

TEST_F(RecoveryProcess, TheSessionsEndKeepsTheWorkForTheNextStart) {
    startBlank();
    drawBoth();
    EndSession(*program);
    EXPECT_FALSE(records().isEmpty());

    main.clear();
    x->pressReturn(startToTheQuestion());
    expectMainShows(BothStrokes);
}

// The session ends while the question is open: nobody answered it, so the work stays.
TEST_F(RecoveryProcess, TheSessionsEndDuringTheQuestionKeepsTheWork) {
    startBlank();
    drawBoth();
    killHard();
    startToTheQuestion();
    EndSession(*program);
    EXPECT_FALSE(records().isEmpty());
    main.clear();
    x->pressReturn(startToTheQuestion());
    expectMainShows(BothStrokes);
}

// "" when `window` is a dialog of the program's main window as the window manager reads it: the
// dialog type, transient for another window, and a fixed size (least and largest equal), so
// that only the close button shows; else what differs.
std::string NotAFixedDialog(const XServer& x, const QString& window) {
    const auto text = test::Output(
        "xprop", {"-id", window, "_NET_WM_WINDOW_TYPE", "WM_TRANSIENT_FOR", "WM_NORMAL_HINTS"},
        x.environment());
    if (!text) return "xprop failed";
    const QString props = QString::fromUtf8(*text);
    if (!props.contains("_NET_WM_WINDOW_TYPE_DIALOG")) return "not of the dialog type";
    if (!props.contains(QRegularExpression("WM_TRANSIENT_FOR\\(WINDOW\\): window id # 0x")))
        return "transient for no window";
    const auto least = QRegularExpression("minimum size: (\\d+) by (\\d+)").match(props);
    const auto most = QRegularExpression("maximum size: (\\d+) by (\\d+)").match(props);
    if (!least.hasMatch() || !most.hasMatch() || least.captured(1) != most.captured(1) ||
        least.captured(2) != most.captured(2))
        return "not of a fixed size: " + props.toStdString();
    return "";
}

// The question before the main window shows, and the settings dialog, are fixed-size dialogs
// of the main window.
TEST_F(RecoveryProcess, TheQuestionAndTheSettingsAreFixedSizeDialogs) {
    startBlank();
    drawBoth();
    killHard();
    const QString question = startToTheQuestion();
    EXPECT_EQ(NotAFixedDialog(*x, question), "") << "the question";
    main.clear();
    x->pressReturn(question);
    expectMainShows(BothStrokes);

    // Opzioni, its last item: the settings dialog, "Form2".
    QString settings;
    for (int attempt = 0; attempt < 3 && settings.isEmpty(); ++attempt) {
        keys(main, {"alt+o"});
        QThread::msleep(300);
        xdotool({"key", "Up"});
        QThread::msleep(200);
        xdotool({"key", "Return"});
        WaitFor(
            [&] {
                const auto shown = x->visibleWindows("Form2");
                if (!shown.empty()) settings = shown.front().id;
                return !settings.isEmpty();
            },
            2000);
        if (settings.isEmpty()) xdotool({"key", "Escape"});
    }
    ASSERT_FALSE(settings.isEmpty()) << "the settings dialog did not open";
    EXPECT_EQ(NotAFixedDialog(*x, settings), "") << "the settings";
    keys(settings, {"Escape"});
}

// Closing through the guard, with No: the work was let go on purpose.
TEST_F(RecoveryProcess, ANormalCloseRemovesTheRecord) {
    startBlank();
    drawBoth();
    keys(main, {"alt+f", "e"});  // "&File", "&Esci"
    QString guard;
    ASSERT_TRUE(WaitFor([&] {
        for (const test::TopWindow& window :
             x->visibleWindows("ATTENZIONE: NON HAI SALVATO IL TUO LAVORO"))
            guard = window.id;
        return !guard.isEmpty();
    })) << "the guard did not ask";
    keys(guard, {"Tab", "space"});  // from Sì to No
    ASSERT_TRUE(program->waitForFinished(test::kPatience));
    EXPECT_TRUE(records().isEmpty()) << records().join(", ").toStdString();

    startBlank();
}

TEST_F(RecoveryProcess, NothingUnsavedAsksNothing) {
    startBlank();
    killHard();
    EXPECT_TRUE(records().isEmpty()) << "a record without unsaved work";
    main.clear();
    startBlank();
}

TEST_F(RecoveryProcess, ASecondInstanceNeitherAsksNorTouchesTheRecord) {
    startBlank();
    drawBoth();
    const QStringList before = records();
    QByteArray bytes;
    for (const QString& name : before) {
        QFile file(app.state.filePath("tessaro/" + name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bytes += file.readAll();
    }
    auto second = app.start({}, x->environment());
    ASSERT_TRUE(second->waitForFinished(test::kPatience));
    EXPECT_EQ(x->visibleWindows("Tessaro").size(), 1u) << "the second showed a window";
    EXPECT_EQ(records(), before);
    QByteArray after;
    for (const QString& name : records()) {
        QFile file(app.state.filePath("tessaro/" + name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        after += file.readAll();
    }
    EXPECT_EQ(after, bytes);
}

}  // namespace
}  // namespace tessaro
