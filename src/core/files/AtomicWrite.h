#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

// The calls through which a save reserves room, writes and syncs; tests pass others to fail,
// watch or stop at one. `reserve` and `sync` return 0 or an error number; `write` is pwrite.
struct SaveSystemCalls {
    int (*reserve)(int fd, off_t length);
    int (*sync)(int fd);
    ssize_t (*write)(int fd, const void* bytes, std::size_t count, off_t at);
};
// posix_fallocate, fsync and pwrite.
const SaveSystemCalls& DefaultSaveSystemCalls();

// What a save goes through: its system calls, and the folder it journals a save in place in
// ("" for RecoveryFolder(); see SaveJournal.h).
struct SaveContext {
    SaveSystemCalls calls = DefaultSaveSystemCalls();
    std::string journalFolder;
};

// Makes the file at `path` hold exactly `content`. The bytes go to a temporary file in the
// same folder, which then replaces the target in one rename, so the target is always either
// the old or the new file; the folder is synced after the rename. A replace would change what
// an existing file is when the folder may not be written, the file has several hard links or
// another owner: such a file is written in place instead. Its old bytes are first copied, with
// an entry naming the file and its new content, into the save journal (SaveJournal.h) beside
// the recovery records, so a save killed half-way is put back by the next start; then its new
// size is reserved before its first byte is touched, so a full disk leaves it whole. Where the
// journal cannot be written (no room, no private folder, a file it may not read) the save goes
// on without it, and a kill during the write may leave the file neither old nor new. A replace
// gives the new file the old one's group, access ACL and `user.` attributes; where it cannot,
// the file is written in place. An existing file keeps its permissions, less the set-user-ID and
// set-group-ID bits on a replace; a symbolic link stays a link and its target gets the content;
// a file the user may not write is refused. Before writing, the temporaries of our saves whose
// process is gone are removed from the folder. Returns "" on success; on failure the result is
// the error's description (Italian), no temporary file is left and the target keeps its old
// bytes: a write failing half-way in place puts them back from the journal at once, or, when
// even that fails, leaves them there for the next start. Only unjournalled, such a write may
// damage the target. Every reservation, write and sync goes through `context.calls`.
std::string WriteWholeFile(const std::string& path, std::string_view content,
                           const SaveContext& context = {});

// The description of a system error number, always in Italian: its own text for the usual file
// errors, else one that gives the number.
std::string ErrorDescription(int error);

// The older name of a temporary file of ours, ".tessaro-PID-START-N.tmp", START being the start
// time of process PID in clock ticks after boot. Such a file is removed when its PID and start
// are gone on this boot.
std::string TemporaryName(pid_t pid, unsigned long long start, unsigned n);

// Who made a temporary: the machine, its boot, and the PID namespace its PID belongs to.
struct TemporaryMaker {
    std::string machine;  // MachineId()
    std::string boot;     // BootId()
    unsigned long long pidNamespace = 0;
    bool operator==(const TemporaryMaker&) const = default;
};
TemporaryMaker ThisTemporaryMaker();

// The name our saves give their temporary: ".tessaro-2-MACHINE-BOOT-PIDNS-PID-START-RANDOM.tmp".
// Another process's live temporary, in another PID namespace or on another machine sharing the
// folder, is never taken for a dead one: a temporary is removed only when its machine and user
// are ours and it comes from an earlier boot, or from this boot and PID namespace with its PID
// and start gone. No rule goes by modification time.
std::string TemporaryName(const TemporaryMaker& maker, pid_t pid, unsigned long long start,
                          const std::string& random);

// The start time of the running process `pid` in clock ticks after boot; none when no process
// holds `pid`, or it has ended and waits to be reaped.
std::optional<unsigned long long> ProcessStart(pid_t pid);

// Writes all of `bytes` to `fd` from offset `at` through `calls.write`; 0 or an error number.
int WriteAllAt(int fd, std::string_view bytes, const SaveSystemCalls& calls, off_t at = 0);

}  // namespace tessaro
