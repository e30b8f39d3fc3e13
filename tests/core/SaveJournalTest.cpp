#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Doubles.h"
#include "core/TempFolder.h"
#include "editor/Recovery.h"
#include "files/AtomicWrite.h"
#include "files/Machine.h"
#include "files/SaveJournal.h"
#include "settings/IniFile.h"

// Saves in place through their journal: a save killed at any step leaves the file with its old
// bytes or its new ones once the next start has replayed the journal, and the start says which
// files it put back.
namespace tessaro {
namespace {

namespace fs = std::filesystem;

const std::string kOld = [] {
    std::string bytes(6000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 23);
    return bytes;
}();
const std::string kNew = [] {
    std::string bytes(9000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('A' + i % 19);
    return bytes;
}();
// A child process that stopped where a test told it to exits with this.
constexpr int kStopped = 71;

// A file with two links, so that its saves go in place, and a journal folder of its own. The
// file's name holds a newline and a '%', which the entry must carry whole.
struct InPlace {
    test::TempFolder folder;
    std::string journal = folder.file("stato/tessaro");
    std::string file = folder.file("icona %41\nà.ico");
    std::string link = folder.file("collegamento.ico");
    ino_t inode = 0;
    SaveContext context{DefaultSaveSystemCalls(), journal};  // what the saves go through

    InPlace() {
        test::WriteAll(file, kOld);
        fs::create_hard_link(file, link);
        inode = Inode(file);
    }
    ~InPlace() {
        if (readOnly) fs::permissions(folder.path, fs::perms::owner_write, fs::perm_options::add);
    }
    static ino_t Inode(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
    // The names in the journal folder, sorted; none when it is missing.
    std::vector<std::string> journalFiles() const {
        std::vector<std::string> names;
        std::error_code missing;
        for (const auto& entry : fs::directory_iterator(journal, missing))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string journalled(const std::string& ending) const {
        for (const std::string& name : journalFiles())
            if (name.ends_with(ending)) return journal + "/" + name;
        return "";
    }
    // Runs `step` in a child process with `calls` in place of the real ones; true when it
    // stopped where the calls told it to.
    bool inChild(const SaveSystemCalls& calls,
                 const std::function<void(const SaveContext&)>& step) const {
        const pid_t child = fork();
        if (child == 0) {
            step({calls, journal});
            _exit(0);
        }
        int status = 0;
        return waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == kStopped;
    }
    // What writes the file: an icon's save, or the options' write.
    enum class Writer { Icon, Options };
    Writer writer = Writer::Icon;
    std::string save(std::string_view content, const SaveContext& through) const {
        if (writer == Writer::Icon) return WriteWholeFile(file, content, through);
        return WriteIniFile(file, content, through) ? "" : "failed";
    }
    bool saveInChild(const SaveSystemCalls& calls) const {
        return inChild(calls, [this](const SaveContext& through) { save(kNew, through); });
    }
    // The file keeps one link in a folder that cannot be written, the journal's folder made
    // in it first; undone when `p` ends.
    void inAReadOnlyFolder() {
        fs::remove(link);
        fs::create_directories(journal);
        fs::permissions(journal, fs::perms::owner_all);
        fs::permissions(folder.path, fs::perms::owner_write, fs::perm_options::remove);
        readOnly = true;
    }
    bool readOnly = false;
    // The start's replay, with what it told.
    std::vector<test::ScriptedServices::Call> replay(
        const SaveSystemCalls& calls = DefaultSaveSystemCalls()) const {
        test::ScriptedServices services;
        TellRestoredSaves(services, ReplaySaveJournal(journal, MachineId(), calls));
        return services.boxes();
    }
};

// Where a child stops: at which call, given which file.
enum class Call { Reserve, Write, Sync };
struct Stop {
    Call call;
    std::string file;         // a path, or the ending of one: ".old", ".journal.new"
    std::size_t written = 0;  // for a write: how many of its bytes go before the stop
};
Stop stop;
// The stops that fail instead: the number of calls to fail, and the error.
int failures = 0;
int failure = 0;

std::string PathOf(int fd) {
    char path[PATH_MAX];
    const ssize_t size =
        readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
    return size < 0 ? "" : std::string(path, static_cast<std::size_t>(size));
}

bool StopsAt(Call call, int fd) {
    if (call != stop.call) return false;
    const std::string path = PathOf(fd);
    return path == stop.file || (stop.file.front() == '.' && path.ends_with(stop.file));
}

int StoppingReserve(int fd, off_t length) {
    const int error = posix_fallocate(fd, 0, length);
    if (StopsAt(Call::Reserve, fd)) _exit(kStopped);
    return error;
}
int StoppingSync(int fd) {
    const int error = fsync(fd) == 0 ? 0 : errno;
    if (StopsAt(Call::Sync, fd)) _exit(kStopped);
    return error;
}
ssize_t StoppingWrite(int fd, const void* bytes, std::size_t count, off_t at) {
    if (!StopsAt(Call::Write, fd)) return pwrite(fd, bytes, count, at);
    if (pwrite(fd, bytes, std::min(count, stop.written), at) < 0) _exit(1);
    _exit(kStopped);
}
const SaveSystemCalls kStopping{StoppingReserve, StoppingSync, StoppingWrite};

int FailingReserve(int fd, off_t length) {
    if (StopsAt(Call::Reserve, fd) && failures > 0 && failures--) return failure;
    return posix_fallocate(fd, 0, length);
}
ssize_t FailingWrite(int fd, const void* bytes, std::size_t count, off_t at) {
    if (!StopsAt(Call::Write, fd) || failures == 0) return pwrite(fd, bytes, count, at);
    --failures;
    if (stop.written > 0) pwrite(fd, bytes, std::min(count, stop.written), at);
    errno = failure;
    return -1;
}
const SaveSystemCalls kFailing{FailingReserve, [](int fd) { return fsync(fd) == 0 ? 0 : errno; },
                               FailingWrite};

std::string Canonical(const std::string& path) {
    return fs::canonical(path).string();
}

std::string Message(const std::string& path) {
    return "Un salvataggio di " + path + " era stato interrotto: il file è tornato com'era prima.";
}

// The writes that go in place: an icon's save and the options' write over a file with two
// links, and the options' write in a folder that cannot be written.
const struct {
    const char* how;
    InPlace::Writer writer;
    bool readOnlyFolder;
} kWriters[] = {
    {"an icon's save", InPlace::Writer::Icon, false},
    {"the options' write", InPlace::Writer::Options, false},
    {"the options' write in a folder that cannot be written", InPlace::Writer::Options, true},
};

// A save killed at each of its steps: what the next start finds and says.
TEST(SaveJournal, ASaveKilledAtAnyStepLeavesTheOldOrTheNewBytes) {
    const struct Case {
        const char* when;
        Call call;
        std::string file;  // "" for the saved file, "/" for the journal's folder
        std::size_t written;
        bool completed;  // the new bytes are whole
        bool told;       // the start says the file is back as it was
    } cases[] = {
        {"while its old bytes are copied", Call::Write, ".old", 100, false, false},
        {"as its entry is synced, not yet renamed", Call::Sync, ".journal.new", 0, false, false},
        {"once its entry is in place", Call::Sync, "/", 0, false, true},
        {"once the new size is reserved", Call::Reserve, "", 0, false, true},
        {"half-way through the new bytes", Call::Write, "", 4000, false, true},
        {"once the new bytes are synced", Call::Sync, "", 0, true, false},
    };
    for (const auto& [how, writer, readOnly] : kWriters)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.when);
            SCOPED_TRACE(how);
            if (readOnly && geteuid() == 0) continue;  // root writes everywhere
            InPlace p;
            p.writer = writer;
            if (readOnly) p.inAReadOnlyFolder();
            fs::create_directories(p.journal);
            fs::permissions(p.journal, fs::perms::owner_all);
            stop = {c.call,
                    c.file.empty()  ? Canonical(p.file)
                    : c.file == "/" ? Canonical(p.journal)
                                    : c.file,
                    c.written};
            ASSERT_TRUE(p.saveInChild(kStopping)) << "the save did not reach the step";
            const std::string left = test::ReadAll(p.file);
            if (c.told) {
                EXPECT_NE(left, kNew);
                EXPECT_FALSE(p.journalFiles().empty());
            }

            const auto boxes = p.replay();
            EXPECT_TRUE(test::ReadAll(p.file) == (c.completed ? kNew : kOld))
                << "the file holds " << test::ReadAll(p.file).size() << " bytes of neither";
            EXPECT_EQ(p.Inode(p.file), p.inode) << "written in place";
            if (!readOnly) {
                EXPECT_EQ(p.Inode(p.link), p.inode);
            }
            EXPECT_EQ(p.journalFiles(), std::vector<std::string>{}) << "the journal is done";
            ASSERT_EQ(boxes.size(), c.told ? 1u : 0u);
            if (c.told) {
                EXPECT_EQ(boxes[0].text, Message(p.file));
                EXPECT_EQ(boxes[0].title, "Tessaro");
                EXPECT_EQ(boxes[0].icon, Services::Icon::Information);
                EXPECT_EQ(boxes[0].buttons, Services::Buttons::Ok);
            }
            EXPECT_EQ(p.replay().size(), 0u) << "a second start finds nothing";
        }
}

// A torn save, as a kill half-way through the new bytes leaves it.
void TornSave(InPlace& p) {
    stop = {Call::Write, Canonical(p.file), 4000};
    ASSERT_TRUE(p.saveInChild(kStopping));
    ASSERT_NE(test::ReadAll(p.file), kOld);
    ASSERT_FALSE(p.journalled(".journal").empty());
    ASSERT_FALSE(p.journalled(".old").empty());
}

// The entry stays until the old bytes are back on disk: a start killed while it writes them, or
// whose write fails, leaves the work to the next.
TEST(SaveJournal, ARestoreCutShortIsDoneAgainAtTheNextStart) {
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "a write failing");
        InPlace p;
        TornSave(p);
        const std::string torn = test::ReadAll(p.file);
        stop = {Call::Write, Canonical(p.file), 10};
        if (killed) {
            ASSERT_TRUE(p.inChild(kStopping, [&p](const SaveContext& through) {
                ReplaySaveJournal(p.journal, MachineId(), through.calls);
            }));
        } else {
            failures = 1;
            failure = EIO;
            EXPECT_EQ(p.replay(kFailing).size(), 0u) << "nothing is back yet";
        }
        EXPECT_NE(test::ReadAll(p.file), torn) << "the restore had begun";
        EXPECT_EQ(p.journalFiles().size(), 2u);

        EXPECT_EQ(p.replay().size(), 1u);
        EXPECT_TRUE(test::ReadAll(p.file) == kOld);
        EXPECT_EQ(p.journalFiles(), std::vector<std::string>{});
    }
}

TEST(SaveJournal, AnotherMachinesEntryIsLeftAlone) {
    InPlace p;
    TornSave(p);
    const std::string torn = test::ReadAll(p.file);
    const auto before = p.journalFiles();
    EXPECT_EQ(ReplaySaveJournal(p.journal, MachineId() + "0"), std::vector<std::string>{});
    EXPECT_TRUE(test::ReadAll(p.file) == torn);
    EXPECT_EQ(p.journalFiles(), before);

    EXPECT_EQ(ReplaySaveJournal(p.journal, MachineId()), std::vector<std::string>{p.file})
        << "this machine's start takes it";
}

// A start that finds nothing of its own to do syncs nothing: on a disk a sync of the folder
// waits for the journal of the file system.
int syncs = 0;
TEST(SaveJournal, AStartSyncsTheFolderOnlyWhenItRemovedSomething) {
    syncs = 0;
    SaveSystemCalls counting = DefaultSaveSystemCalls();
    counting.sync = [](int fd) {
        ++syncs;
        return fsync(fd) == 0 ? 0 : errno;
    };
    InPlace p;
    EXPECT_EQ(ReplaySaveJournal(p.journal, MachineId(), counting).size(), 0u);
    EXPECT_EQ(syncs, 0) << "an empty journal";
    TornSave(p);
    EXPECT_EQ(ReplaySaveJournal(p.journal, MachineId() + "0", counting).size(), 0u);
    EXPECT_EQ(syncs, 0) << "another machine's entry";
    EXPECT_EQ(ReplaySaveJournal(p.journal, MachineId(), counting).size(), 1u);
    EXPECT_GE(syncs, 2) << "the file put back, then the folder without its entry";
    EXPECT_EQ(p.journalFiles(), std::vector<std::string>{});
}

// The path of the entry names another file, or none: nothing is written, the entry goes.
TEST(SaveJournal, APathNamingAnotherFileOrNoneIsNotWritten) {
    for (const bool replaced : {true, false}) {
        SCOPED_TRACE(replaced ? "replaced by another file" : "removed");
        InPlace p;
        TornSave(p);
        const std::string torn = test::ReadAll(p.file);
        fs::remove(p.file);
        if (replaced) test::WriteAll(p.file, "another file");

        EXPECT_EQ(p.replay().size(), 0u);
        if (replaced) {
            EXPECT_EQ(test::ReadAll(p.file), "another file");
        }
        EXPECT_TRUE(test::ReadAll(p.link) == torn) << "the old inode is not reached either";
        EXPECT_EQ(p.journalFiles(), std::vector<std::string>{});
    }
}

// A copy that is gone or does not hold what its entry says is never written over the file.
TEST(SaveJournal, ACopyGoneOrDamagedWritesNothing) {
    const struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {"gone", [](const std::string& copy) { fs::remove(copy); }},
        {"one byte changed",
         [](const std::string& copy) {
             std::string bytes = test::ReadAll(copy);
             bytes[100] ^= 1;
             test::WriteAll(copy, bytes);
         }},
        {"cut short", [](const std::string& copy) { fs::resize_file(copy, 10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InPlace p;
        TornSave(p);
        const std::string torn = test::ReadAll(p.file);
        c.damage(p.journalled(".old"));

        EXPECT_EQ(p.replay().size(), 0u);
        EXPECT_TRUE(test::ReadAll(p.file) == torn);
        EXPECT_EQ(p.journalFiles(), std::vector<std::string>{});
    }
}

// Where the copy or the entry cannot be made, the save goes on in place as unjournalled, and a
// copy that takes the room the new bytes need is given it back.
TEST(SaveJournal, WithoutRoomForTheCopyTheSaveGoesOnInPlace) {
    const struct Case {
        const char* what;
        Call call;
        std::string file;  // as in Stop; "" for the saved file
        std::size_t written;
        int error;
        int times;
    } cases[] = {
        {"no room reserved for the copy", Call::Reserve, ".old", 0, ENOSPC, 1},
        {"no room to write the copy", Call::Write, ".old", 1000, ENOSPC, 1},
        {"no room to write the entry", Call::Write, ".journal.new", 10, ENOSPC, 1},
        {"the copy took the file's room", Call::Reserve, "", 0, ENOSPC, 1},
        {"a folder not made private", Call::Write, "none", 0, 0, 0},
        {"a folder that cannot be written", Call::Write, "none", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InPlace p;
        fs::create_directories(p.journal);
        fs::permissions(p.journal, fs::perms::owner_all);
        const std::string what = c.what;
        if (what == "a folder not made private") fs::permissions(p.journal, fs::perms::all);
        if (what == "a folder that cannot be written")
            fs::permissions(p.journal, fs::perms::owner_read | fs::perms::owner_exec);
        stop = {c.call, c.file.empty() ? Canonical(p.file) : c.file, c.written};
        failures = c.times;
        failure = c.error;
        p.context.calls = kFailing;

        EXPECT_EQ(WriteWholeFile(p.file, kNew, p.context), "");
        EXPECT_EQ(failures, 0) << "the failure was not met";
        fs::permissions(p.journal, fs::perms::owner_all);
        EXPECT_TRUE(test::ReadAll(p.file) == kNew);
        EXPECT_EQ(p.Inode(p.file), p.inode) << "written in place";
        EXPECT_EQ(p.journalFiles(), std::vector<std::string>{}) << "nothing left behind";
    }
}

// An entry changed after it was written reads as no entry: no file is written, no crash, and
// it goes with its copy.
TEST(SaveJournal, AnEntryThatCannotBeReadIsRemovedAndNothingWritten) {
    const struct Case {
        const char* what;
        std::function<std::string(std::string)> damage;
    } cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"not text", [](std::string) { return std::string("\0\xff\x80 \n\n", 6); }},
        {"its end line cut off",
         [](std::string t) { return t.substr(0, t.size() - std::string("end\n").size()); }},
        {"cut in a line", [](std::string t) { return t.substr(0, t.size() / 2); }},
        {"another version", [](std::string t) { return t.replace(t.find(" 1\n"), 3, " 2\n"); }},
        {"two lines swapped",
         [](std::string t) {
             const std::size_t at = t.find("device "), next = t.find('\n', at) + 1;
             const std::size_t end = t.find('\n', next) + 1;
             return t.substr(0, at) + t.substr(next, end - next) + t.substr(at, next - at) +
                    t.substr(end);
         }},
        {"a size that is not a number",
         [](std::string t) { return t.replace(t.find("old-size ") + 9, 0, "x"); }},
        {"a short hash", [](std::string t) { return t.erase(t.find("new-hash ") + 9, 1); }},
        {"a broken escape", [](std::string t) { return t.replace(t.find("%25"), 3, "%G"); }},
        {"a relative path", [](std::string t) { return t.replace(t.find("path /"), 6, "path "); }},
        {"a copy in another folder",
         [](std::string t) { return t.replace(t.find("copy ") + 5, 0, "../"); }},
        {"a line too many", [](std::string t) { return t + "end\n"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InPlace p;
        TornSave(p);
        const std::string torn = test::ReadAll(p.file);
        const std::string entry = p.journalled(".journal");
        test::WriteAll(entry, c.damage(test::ReadAll(entry)));

        EXPECT_EQ(p.replay().size(), 0u);
        EXPECT_TRUE(test::ReadAll(p.file) == torn) << "written from an entry that did not read";
        EXPECT_EQ(p.journalFiles(), std::vector<std::string>{});
    }
}

// A file written in place through the real path is journalled while its new bytes go in: the
// entry names it by its whole path, the copy holds its old bytes for this user alone, under a
// name no removal of stale temporaries takes; both go after the save.
TEST(SaveJournal, AFileSavedInPlaceIsJournalledUntilItsNewBytesAreSynced) {
    enum class Kind { TwoLinks, AnotherOwner, RelativeName };
    for (const Kind kind : {Kind::TwoLinks, Kind::AnotherOwner, Kind::RelativeName}) {
        SCOPED_TRACE(kind == Kind::TwoLinks       ? "a file with two links"
                     : kind == Kind::AnotherOwner ? "another owner's file"
                                                  : "named from the working folder");
        if (kind == Kind::AnotherOwner && geteuid() != 0) continue;  // only root gives one away
        InPlace p;
        if (kind == Kind::AnotherOwner) {
            fs::remove(p.link);
            ASSERT_EQ(chown(p.file.c_str(), 65534, 65534), 0);
        }
        static InPlace* seen;
        static std::string entry, copy, copyName;
        static struct stat copyInfo;
        seen = &p;
        entry = copy = copyName = "";
        copyInfo = {};
        p.context.calls.sync = [](int fd) {
            if (PathOf(fd) == Canonical(seen->file)) {
                entry = test::ReadAll(seen->journalled(".journal"));
                copy = test::ReadAll(seen->journalled(".old"));
                copyName = fs::path(seen->journalled(".old")).filename().string();
                ::stat(seen->journalled(".old").c_str(), &copyInfo);
            }
            return fsync(fd) == 0 ? 0 : errno;
        };

        const fs::path before = fs::current_path();
        if (kind == Kind::RelativeName) fs::current_path(p.folder.path);
        const std::string error = WriteWholeFile(
            kind == Kind::RelativeName ? "icona %41\nà.ico" : p.file, kNew, p.context);
        fs::current_path(before);
        ASSERT_EQ(error, "");
        EXPECT_TRUE(test::ReadAll(p.file) == kNew);
        EXPECT_EQ(p.Inode(p.file), p.inode) << "written in place";
        EXPECT_TRUE(copy == kOld) << "the copy holds " << copy.size() << " bytes";
        EXPECT_EQ(copyInfo.st_mode & 07777, 0600u);
        EXPECT_EQ(copyInfo.st_uid, geteuid());
        EXPECT_TRUE(copyName.starts_with("save-")) << copyName;
        const std::string folder =
            kind == Kind::RelativeName ? Canonical(p.folder.path) : p.folder.path.string();
        EXPECT_NE(entry.find("\npath " + folder + "/icona %2541%0Aà.ico\n"), std::string::npos)
            << entry;
        EXPECT_NE(entry.find("\nmachine " + MachineId() + "\nboot " + BootId() + "\n"),
                  std::string::npos)
            << entry;
        EXPECT_EQ(p.journalFiles(), std::vector<std::string>{}) << "the journal is done";
    }
}

// A write failing half-way in place: the old bytes are put back at once, or, when that fails
// too, by the next start.
TEST(SaveJournal, AWriteFailingHalfWayGetsTheOldBytesBack) {
    for (const auto& [how, writer, readOnly] : kWriters)
        for (const int failedWrites : {1, 2}) {
            SCOPED_TRACE(failedWrites == 1 ? "put back at once" : "put back at the next start");
            SCOPED_TRACE(how);
            if (readOnly && geteuid() == 0) continue;  // root writes everywhere
            InPlace p;
            p.writer = writer;
            if (readOnly) p.inAReadOnlyFolder();
            stop = {Call::Write, Canonical(p.file), 4000};
            failures = failedWrites;
            failure = EIO;
            p.context.calls = kFailing;

            EXPECT_EQ(p.save(kNew, p.context), writer == InPlace::Writer::Icon
                                                   ? "Errore di lettura o scrittura sul disco."
                                                   : "failed");
            if (failedWrites == 1) {
                EXPECT_TRUE(test::ReadAll(p.file) == kOld);
                EXPECT_EQ(p.journalFiles(), std::vector<std::string>{});
            } else {
                EXPECT_EQ(p.journalFiles().size(), 2u) << "kept for the next start";
                EXPECT_EQ(p.replay().size(), 1u);
                EXPECT_TRUE(test::ReadAll(p.file) == kOld);
            }
        }
}

}  // namespace
}  // namespace tessaro
