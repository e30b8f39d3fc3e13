/*
 * Checks whole-file saves and the clean-up of their leftovers against real files, processes and
 * kernel limits. Forked children supply PIDs that are live, ended or already reaped, and the names
 * built from them decide which temporaries a later save may delete. Functions placed in a
 * SaveContext replace the sync or reserve step, so a test can kill the process, record the order
 * of steps or report a full disk at an exact point. The sync recorder shares two globals with its
 * test, which must set the target and clear the records before saving. Children, limits and signal
 * handlers belong to the whole process, so the tests put them back or reap them.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>
#include <vector>

#include "core/TempFolder.h"
#include "files/AtomicWrite.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Sorted because directory_iterator gives no fixed order, and callers compare the result with
// literal lists.
std::vector<std::string> Entries(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A child process that ends at once; reaped unless `zombie`, then left for the caller to reap.
pid_t EndedChild(bool zombie) {
    const pid_t child = fork();
    // _exit skips the exit handlers and stream flushing the child inherited from the test runner,
    // which must run only in the parent.
    if (child == 0) _exit(0);
    if (!zombie) {
        waitpid(child, nullptr, 0);
        return child;
    }
    // The child ends in its own time, so its state is polled. The closing bracket in the pattern
    // ends the command name in the stat line, and the Z after it is the state of a process that
    // has ended but is not reaped.
    while (true) {
        std::ifstream in("/proc/" + std::to_string(child) + "/stat");
        std::string line;
        std::getline(in, line);
        if (line.find(") Z ") != std::string::npos) return child;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(SafeWrite, ProcessStartTellsALiveProcessFromAnEndedOne) {
    EXPECT_TRUE(ProcessStart(getpid()));
    EXPECT_EQ(ProcessStart(getpid()), ProcessStart(getpid())) << "the same each time";
    EXPECT_FALSE(ProcessStart(EndedChild(false))) << "reaped";
    // A zombie still has its PID and its /proc entry, so the existence of the PID alone cannot
    // give the answer expected here.
    const pid_t zombie = EndedChild(true);
    EXPECT_FALSE(ProcessStart(zombie)) << "ended, not yet reaped";
    waitpid(zombie, nullptr, 0);
}

// A save killed between its write and its rename leaves its temporary; the next save into the
// folder removes it.
TEST(SafeWrite, AKilledSaveLeavesATemporaryTheNextSaveRemoves) {
    TempFolder folder;
    const pid_t child = fork();
    if (child == 0) {
        SaveContext killing;
        // By the time sync is called the new bytes are in the temporary but the rename has not
        // happened. SIGKILL cannot be caught, so no clean-up of the child runs.
        killing.calls.sync = [](int) {
            kill(getpid(), SIGKILL);
            return 0;
        };
        WriteWholeFile(folder.file("killed.ico"), "new", killing);
        // Reached only if the save returns without the kill; the child then exits normally and the
        // WIFSIGNALED check fails.
        _exit(0);
    }
    int status = 0;
    // Reaping the child here also matters for the next save: its PID must be gone before the
    // temporary can count as stale.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const auto left = Entries(folder);
    ASSERT_EQ(left.size(), 1u);
    const TemporaryMaker self = ThisTemporaryMaker();
    // Only the start of the name is compared: ".tessaro-2-" is 11 characters and the machine id
    // follows it. The PID, start and suffix passed here are cut off again by substr. rfind with
    // position 0 tests for a prefix.
    EXPECT_EQ(left[0].rfind(TemporaryName(self, child, *ProcessStart(getpid()), "")
                                .substr(0, 11 + self.machine.size()),
                            0),
              0u)
        << left[0];
    // The dashes on both sides make the PID match as a whole field: 123 is not found inside 41234.
    std::string pid = "-";
    pid += std::to_string(child);
    pid += '-';
    EXPECT_NE(left[0].find(pid), std::string::npos) << left[0];

    EXPECT_EQ(WriteWholeFile(folder.file("next.ico"), "next"), "");
    // With the machine id, boot id or PID namespace unknown, the leftover cannot be attributed to
    // a dead process, so its removal is not demanded.
    const bool known = !self.machine.empty() && !self.boot.empty() && self.pidNamespace != 0;
    if (known) {
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"next.ico"});
    }
}

TEST(SafeWrite, OnlyTheStaleTemporariesOfOurSavesAreRemoved) {
    TempFolder folder;
    const pid_t self = getpid();
    const unsigned long long start = *ProcessStart(self);
    const pid_t dead = EndedChild(false);
    const pid_t zombie = EndedChild(true);
    // This child sleeps in pause() until the end of the test, so its PID and start time stay valid
    // throughout the save.
    const pid_t live = fork();
    if (live == 0) {
        pause();
        _exit(0);
    }
    std::optional<unsigned long long> liveStart;
    // The names below need the child's real start time, so the loop goes on until it can be read.
    while (!(liveStart = ProcessStart(live)))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string d = std::to_string(dead);
    const std::string old = std::to_string(self);
    // Without a machine and boot id (a container may have neither) no temporary of today's
    // names can be told dead: all stay.
    TemporaryMaker here = ThisTemporaryMaker();
    const bool known = !here.machine.empty() && !here.boot.empty() && here.pidNamespace != 0;
    // Filling in an empty id keeps each name below complete in its fields; `known` was taken
    // before this and still tells what the system really offered.
    if (here.machine.empty()) here.machine = "5e1f";
    if (here.boot.empty()) here.boot = "b007";
    TemporaryMaker earlierBoot = here, otherMachine = here, otherNamespace = here;
    // The changed ids keep the length of the real ones, so these names differ in value and not in
    // shape.
    earlierBoot.boot = std::string(here.boot.size(), '0');
    otherMachine.machine = std::string(here.machine.size(), 'a');
    otherNamespace.pidNamespace = here.pidNamespace + 1;
    // Each case is a file name and whether one save should delete it. A PID alone is not enough:
    // with `start + 1` the PID is this live test's own, but the start time does not match, so the
    // process that made the name must be gone. With `start` itself the file stays.
    const struct Case {
        std::string name;
        bool removed;
        const char* why;
        // Moves the file's time back 24 hours. Both cases that set it expect the file to stay, so
        // age alone is no ground for removal.
        bool aDayOld = false;
    } cases[] = {
        // The names of today's saves.
        {TemporaryName(here, dead, 5, "aa"), true, "its process is gone"},
        {TemporaryName(here, zombie, 5, "ab"), true, "its process has ended"},
        {TemporaryName(here, self, start + 1, "ac"), true, "the PID is held by a later process"},
        {TemporaryName(earlierBoot, self, start, "ad"), true, "an earlier boot's"},
        {TemporaryName(here, self, start, "ae"), false, "a save of a live process"},
        {TemporaryName(here, live, *liveStart, "af"), false, "a save of another live process"},
        {TemporaryName(otherMachine, dead, 5, "b0"), false, "another machine's, on a shared home"},
        {TemporaryName(otherNamespace, dead, 5, "b1"), false,
         "another PID namespace's, whose PIDs are not seen here"},
        {TemporaryName(otherNamespace, dead, 5, "b2"), false, "even a day old", true},
        {".tessaro-2-" + here.machine + "-x-1-" + d + "-5-aa.tmp", false, "not a boot id"},
        {".tessaro-2-" + here.machine + "-" + here.boot + "-1-" + d + "-5.tmp", false,
         "a field missing"},
        // The older names: removed only when their PID and start are gone on this boot.
        {TemporaryName(dead, 5, 0), true, "an older name, its process gone"},
        {TemporaryName(self, start + 1, 2), true, "an older name, the PID held by a later one"},
        {TemporaryName(self, start, 3), false, "an older name of a live process"},
        {".tessaro-" + d + "-3.tmp", false, "another program's: two numbers"},
        {".tessaro-" + old + "-4.tmp", false, "another program's: two numbers, a day old", true},
        {".tessaro-" + d + ".tmp", false, "another program's: one number"},
        {".tessaro-.tmp", false, "another program's: no number"},
        {".tessaro-" + d + "-1-1-1.tmp", false, "another program's: four numbers"},
        {".tessaro-" + d + "-x-1.tmp", false, "another program's: not a number"},
        {".tessaro-" + d + "--1.tmp", false, "another program's: an empty number"},
        {".tessaro-" + d + "-1-1.tmp.part", false, "another program's: another ending"},
        {"tessaro-" + d + "-1-1.tmp", false, "another program's: not hidden"},
        {".other-" + d + "-1-1.tmp", false, "another program's: another prefix"},
    };
    // The files are all made before the one save below, so a single sweep has to sort the whole
    // mixture.
    for (const Case& c : cases) {
        test::WriteAll(folder.file(c.name), "x");
        if (c.aDayOld) {
            const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
            fs::last_write_time(folder.file(c.name), dayAgo);
        }
    }
    // These names have a dead PID and would qualify for removal; only what stands behind them
    // differs. The starts 6, 7 and 8 keep them apart from the cases above, which use 5.
    const std::string notAFile = folder.file(TemporaryName(dead, 6, 0));
    fs::create_directory(notAFile);
    const std::string aLink = folder.file(TemporaryName(dead, 7, 0));
    fs::create_symlink(folder.file("target.ico"), aLink);
    std::string othersFile;
    // Only root can give a file to another user, so without root othersFile stays empty and its
    // check is passed over.
    if (geteuid() == 0) {
        othersFile = folder.file(TemporaryName(dead, 8, 0));
        test::WriteAll(othersFile, "x");
        ASSERT_EQ(chown(othersFile.c_str(), 65534, 65534), 0);
    }

    EXPECT_EQ(WriteWholeFile(folder.file("target.ico"), "new"), "");
    for (const Case& c : cases) {
        // Names of the newer form are expected to go only when the ids are known. So if `known` is
        // false, the "aa" file should stay, while the older name with the same dead PID should
        // still go.
        const bool todays = c.name.starts_with(".tessaro-2-");
        EXPECT_EQ(!test::Exist(folder.file(c.name)), c.removed && (known || !todays)) << c.why;
    }
    EXPECT_TRUE(fs::is_directory(notAFile)) << "a folder is not ours";
    // is_symlink looks at the link itself, so the check does not depend on target.ico, which the
    // save has just created.
    EXPECT_TRUE(fs::is_symlink(aLink)) << "a link is not ours";
    if (!othersFile.empty()) {
        EXPECT_TRUE(test::Exist(othersFile)) << "another user's";
    }

    // The live child and the zombie are kept until the checks are done, since reaping either one
    // earlier would change what its PID says.
    kill(live, SIGKILL);
    waitpid(live, nullptr, 0);
    waitpid(zombie, nullptr, 0);
}

// Records what each sync is given: a folder or a file, and what the target holds by then.
struct Synced {
    bool folder;
    // Identifies which folder was synced, by comparison with stat on the expected one.
    ino_t inode;
    // Read at the moment of the sync: the old content means the rename is still to come, the new
    // content that it is done.
    std::string target;
};
// Global because the recorder is a plain function that is handed only a descriptor.
std::vector<Synced> synced;
std::string syncTarget;

int RecordingSync(int fd) {
    struct stat info {};
    fstat(fd, &info);
    synced.push_back({S_ISDIR(info.st_mode), info.st_ino, test::ReadAll(syncTarget)});
    // Does the real sync as well, and gives back 0 or the error number itself rather than -1.
    return fsync(fd) == 0 ? 0 : errno;
}

// The value of attribute `name` of `path`, "" when it has none.
std::string Attribute(const std::string& path, const char* name) {
    // A value longer than 4096 bytes makes getxattr fail, so it too comes back as "".
    std::string value(4096, '\0');
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    return size < 0 ? "" : value.substr(0, static_cast<std::size_t>(size));
}

// A shared file keeps what others rely on after a save by rename: its group (here nogroup,
// which only root may give a file it makes), its mode, an ACL entry that lets another user in,
// and a user attribute.
TEST(SafeWrite, AReplaceKeepsTheGroupTheAclAndTheUsersAttributes) {
    TempFolder folder;
    const std::string file = folder.file("condivisa.ico");
    test::WriteAll(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
    const bool root = geteuid() == 0;
    if (root) {
        // A user id of -1 leaves the owner as it is and changes only the group.
        ASSERT_EQ(::chown(file.c_str(), static_cast<uid_t>(-1), 65534), 0);
    }
    // The access ACL as the kernel holds it: version 2, then tag, permissions and id for the
    // owner, user 65534, the owning group, the mask and others.
    std::string acl;
    // Writes the lowest byte first: put(65534, 4) appends FE FF 00 00.
    const auto put = [&acl](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    put(2, 4);
    // Permission 6 is read and write, which agrees with mode 0660. Entries that name no particular
    // user carry the id ~0u. The header of 4 bytes and five entries of 8 make 44 bytes.
    for (const auto& [tag, perms, id] : {std::tuple{1u, 6u, ~0u},
                                         {2u, 6u, 65534u},
                                         {4u, 6u, ~0u},
                                         {0x10u, 6u, ~0u},
                                         {0x20u, 0u, ~0u}}) {
        put(tag, 2);
        put(perms, 2);
        put(id, 4);
    }
    if (::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "the file system here holds no ACLs";
    ASSERT_EQ(::setxattr(file.c_str(), "user.note", "da rivedere", 11, 0), 0);
    // Taken after the ACL is set, because setting an access ACL can itself change the mode bits.
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    ASSERT_EQ(WriteWholeFile(file, "new"), "");
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(test::ReadAll(file), "new");
    // A new inode starts with none of the old file's metadata, so the checks below show that the
    // save carried it over.
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written in place";
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(Attribute(file, "system.posix_acl_access"), acl);
    EXPECT_EQ(Attribute(file, "user.note"), "da rivedere");
}

TEST(SafeWrite, AReplaceSyncsTheFileAndThenTheFolderAfterTheRename) {
    SaveContext recording;
    recording.calls.sync = RecordingSync;
    TempFolder folder;
    // Must be set before the save, as RecordingSync reads this path on each call.
    syncTarget = folder.file("a.ico");
    test::WriteAll(syncTarget, "old");
    synced.clear();
    ASSERT_EQ(WriteWholeFile(syncTarget, "new", recording), "");
    ASSERT_EQ(synced.size(), 2u);
    EXPECT_FALSE(synced[0].folder);
    EXPECT_EQ(synced[0].target, "old") << "the temporary is synced before the rename";
    EXPECT_TRUE(synced[1].folder);
    struct stat info {};
    stat(folder.path.c_str(), &info);
    EXPECT_EQ(synced[1].inode, info.st_ino) << "the target's own folder";
    EXPECT_EQ(synced[1].target, "new") << "after the rename";
}

// In place, a failed reservation leaves the old bytes whole: a full disk (ENOSPC through the
// seam) and the kernel's file size limit (EFBIG, real), each short of the new length.
TEST(SafeWrite, InPlaceAFailedReservationLeavesTheOldBytes) {
    // The sizes are chosen around the limit: the old 3000 bytes fit under 4000, the new 5000 do
    // not.
    const std::string content(5000, 'n');
    const struct {
        const char* what;
        bool fullDisk;
        const char* error;
    } cases[] = {
        {"full disk", true, "Il disco è pieno."},
        {"size limit", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveContext context;
        TempFolder folder;
        const std::string file = folder.file("a.ico");
        const std::string old(3000, 'o');
        test::WriteAll(file, old);
        fs::create_hard_link(file, folder.file("b.ico"));  // so the file is written in place
        if (c.fullDisk) context.calls.reserve = [](int, off_t) { return ENOSPC; };
        // The size limit and the signal handler hold for the whole process, so both are saved here
        // and restored straight after the save, before any check can write output.
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        // By default SIGXFSZ ends the process; ignored, the call that exceeds the limit fails with
        // EFBIG instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (!c.fullDisk) {
            rlimit small = before;
            // Only the soft limit is lowered. The hard one stays, so the old value can be restored
            // without privileges.
            small.rlim_cur = 4000;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        const std::string error = WriteWholeFile(file, content, context);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(error.empty());
        // The size limit case has no fixed text; there it is enough that some error is reported.
        if (c.error) {
            EXPECT_EQ(error, c.error);
        }
        EXPECT_TRUE(test::ReadAll(file) == old) << "the old bytes are changed";
        EXPECT_EQ(Entries(folder), (std::vector<std::string>{"a.ico", "b.ico"}));
    }
}

TEST(SafeWrite, EveryErrorIsDescribedInItalian) {
    // The system's own texts are English ("File too large" for EFBIG, say): none may show.
    for (int error = 1; error < 134; ++error) {
        const std::string text = ErrorDescription(error);
        EXPECT_FALSE(text.empty()) << error;
        EXPECT_NE(text, std::strerror(error)) << error;
    }
    EXPECT_EQ(ErrorDescription(EFBIG), "Il file è troppo grande.");
    EXPECT_EQ(ErrorDescription(EACCES), "Permesso negato.");
}

}  // namespace
}  // namespace tessaro
