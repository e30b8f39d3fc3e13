#include <gtest/gtest.h>
#include <unistd.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/AtomicWrite.h"
#include "files/Machine.h"
#include "files/RecoveryLog.h"
#include "files/SaveCommands.h"
#include "files/SaveJournal.h"
#include "qt/Modal.h"
#include "shell/Form1.h"

// The window's start after a save in place was cut short: the file is put back before anything
// is read and said so first, before unsaved work in a record is offered.
namespace tessaro {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The first write to `target` fails after its first `tornAt` bytes, and every later one at
// once, the putting back of its old bytes too: the save leaves the file torn and its journal
// for the next start.
std::string target;
std::size_t tornAt = 0;
ssize_t FailingTheTarget(int fd, const void* bytes, std::size_t count, off_t at) {
    char path[PATH_MAX];
    const ssize_t size =
        readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
    if (size < 0 || std::string(path, static_cast<std::size_t>(size)) != target)
        return pwrite(fd, bytes, count, at);
    pwrite(fd, bytes, std::min(count, tornAt), at);
    tornAt = 0;
    errno = EIO;
    return -1;
}

// Makes `file` hold `old` with a second link, then tears a save of `content` over it after
// `at` bytes, journalled in `journal`, as a Tessaro killed half-way would leave it.
void TearASave(const std::string& file, const std::string& old, const std::string& content,
               std::size_t at, const std::string& journal) {
    std::ofstream(file, std::ios::binary) << old;
    std::filesystem::create_hard_link(file, file + ".link");
    target = std::filesystem::canonical(file).string();
    tornAt = at;
    SaveContext tearing{DefaultSaveSystemCalls(), journal};
    tearing.calls.write = FailingTheTarget;
    const std::string error = WriteWholeFile(file, content, tearing);
    ASSERT_FALSE(error.empty());
    ASSERT_NE(ReadAll(file), old) << "the save did not tear the file";
}

TEST(InterruptedSaveWindow, TheFilePutBackIsToldBeforeTheRecoveryQuestion) {
    QTemporaryDir program, user, state, files;
    const std::string records = state.filePath("tessaro").toStdString();
    const std::string file = files.filePath("icona.ico").toStdString();
    TearASave(file, "the old bytes of the icon", "the new bytes, longer than the old ones", 5,
              records);

    // A Tessaro killed with a stroke not saved.
    Document document(Settings().TransparentColor);
    document.picReal.image().setPixel(3, 4, kBlack);
    document.picReal.commit();
    document.Modified = true;
    const std::vector<std::uint8_t> record =
        EncodeRecord(document, History(), Settings().TransparentColor, MachineId());
    {
        std::ofstream(records + "/record-1-a.rec", std::ios::binary)
            .write(reinterpret_cast<const char*>(record.data()),
                   static_cast<std::streamsize>(record.size()));
    }

    struct Shown {
        std::string title, text;
        QMessageBox::Icon icon;
    };
    std::vector<Shown> shown;
    const auto answer = [&shown](QMessageBox* box, QMessageBox::StandardButton button) {
        shown.push_back({box->windowTitle().toStdString(), box->text().toStdString(), box->icon()});
        if (QAbstractButton* pressed = box->button(button)) return pressed->click();
        ADD_FAILURE() << "a box without the button expected: " << box->text().toStdString();
        box->reject();
    };
    test::AnswerNext<QMessageBox>([&](QMessageBox* box) {
        test::AnswerNext<QMessageBox>(
            [&](QMessageBox* question) { answer(question, QMessageBox::No); });
        answer(box, QMessageBox::Ok);
    });
    Form1 window(StartupPaths{program.path(), user.path(), QString::fromStdString(records)});
    ASSERT_TRUE(window.load());

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Tessaro");
    EXPECT_EQ(shown[0].text, "Un salvataggio di " + file +
                                 " era stato interrotto: il file è tornato com'era prima.");
    EXPECT_EQ(shown[0].icon, QMessageBox::Information);
    EXPECT_EQ(shown[1].text,
              "Tessaro non è stato chiuso normalmente e c'è un disegno non salvato. Recuperarlo?");
    EXPECT_EQ(ReadAll(file), "the old bytes of the icon");
    for (const auto& entry : std::filesystem::directory_iterator(records))
        EXPECT_FALSE(entry.path().filename().string().starts_with("save-")) << entry.path();
}

// The window's own saves in place journal beside its records, the folder its next start reads.
TEST(InterruptedSaveWindow, TheWindowsSavesJournalBesideItsOwnRecords) {
    QTemporaryDir program, user, state, files;
    const std::string records = state.filePath("tessaro").toStdString();
    std::string file = files.filePath("icona.ico").toStdString();
    std::ofstream(file, std::ios::binary) << "the old bytes of the icon";
    std::filesystem::create_hard_link(file, file + ".link");
    Form1 window(StartupPaths{program.path(), user.path(), QString::fromStdString(records)});
    ASSERT_TRUE(window.load());

    target = std::filesystem::canonical(file).string();
    tornAt = 5;
    window.editor().saving.calls.write = FailingTheTarget;
    test::AnswerNext<QMessageBox>([](QMessageBox* box) { box->accept(); });  // the failure
    EXPECT_FALSE(Salva(window.editor().save(), file, 1, FailureIcon::None));

    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(records))
        entries += entry.path().filename().string().ends_with(".journal");
    EXPECT_EQ(entries, 1) << "the torn save's entry, for the next start";
}

// The options file, written in place at the last exit and torn there, is put back before the
// window reads it.
TEST(InterruptedSaveWindow, AnOptionsFileTornAtTheLastExitIsPutBackBeforeItIsRead) {
    QTemporaryDir program, user, state;
    const std::string records = state.filePath("tessaro").toStdString();
    const std::string ini = program.filePath("Tessaro.ini").toStdString();
    const std::string withoutGrid = "[Option]\nGriglia=0\n; " + std::string(40, 'x') + "\n";
    const std::string withGrid = "[Option]\nGriglia=-1\n";
    TearASave(ini, withoutGrid, withGrid + "LivelliUndo=20\n", withGrid.size(), records);

    std::vector<std::string> told;
    test::AnswerNext<QMessageBox>([&told](QMessageBox* box) {
        told.push_back(box->text().toStdString());
        box->accept();
    });
    Form1 window(StartupPaths{program.path(), user.path(), QString::fromStdString(records)});
    ASSERT_TRUE(window.load());
    EXPECT_FALSE(window.editor().viewState.ShowGrid) << "the torn file's grid was read";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(ini), std::string::npos) << told[0];
}

}  // namespace
}  // namespace tessaro
