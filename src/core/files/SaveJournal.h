#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/AtomicWrite.h"

namespace tessaro {

// The journal that makes a save in place recoverable. Before the first byte of a file written
// in place changes, a copy of its old bytes and an entry naming the file and its new content
// are synced in the journal's folder; both go once the new bytes are synced. A Tessaro killed
// in between leaves them for the next start, which puts the old bytes back.
//
// The entry, "save-MACHINE-RANDOM.journal", is text of one "key value" line each, in this
// order:
//   tessaro-save-journal 1
//   machine MACHINE-ID        (MachineId(); may be empty)
//   boot BOOT-ID              (BootId(); may be empty)
//   device N                  (st_dev of the file, decimal)
//   inode N                   (st_ino of the file, decimal)
//   path PATH                 ('%', control bytes and DEL as %XX; the rest as it is)
//   new-size N                (bytes)
//   new-hash H                (JournalHash of the new content, 16 hex digits)
//   old-size N
//   old-hash H
//   copy NAME                 (the copy of the old bytes, in the same folder: no '/')
//   end
// Its copy is "save-MACHINE-RANDOM.old", mode 0600. An entry is written as
// "save-MACHINE-RANDOM.journal.new" and renamed once synced, so one under its own name is whole.

// FNV-1a, 64 bits, continued from `hash`: the checksum the entries give the contents.
inline constexpr std::uint64_t kJournalHashStart = 0xcbf29ce484222325ull;
std::uint64_t JournalHash(std::string_view bytes, std::uint64_t hash = kJournalHashStart);

// A save in place under way: its entry and the copy of the old bytes, both paths.
struct JournalledSave {
    std::string entry;
    std::string copy;
    std::uint64_t oldSize = 0;
    std::uint64_t oldHash = 0;
};

// Journals the save of `content` over the open file `fd` (read and write), which is `path` and
// which `info` describes, in the journal folder of `context` through its calls. None, with
// nothing left behind, when the folder is not a private
// folder of this user's or the copy or the entry cannot be made (no room, no rights): the save
// then goes on unjournalled.
std::optional<JournalledSave> JournalSaveInPlace(int fd, const std::string& path,
                                                 const struct stat& info, std::string_view content,
                                                 const SaveContext& context);

// Removes the entry, then the copy: for a save whose new bytes are synced, or never began.
void EndJournalledSave(const JournalledSave& save);

// Writes the old bytes of `save` back into `fd` and syncs them; 0 or an error number, EBADMSG
// (with `fd` untouched) when the copy is gone or does not hold them. The journal stays: the
// caller ends it once this succeeded.
int PutBackOldBytes(int fd, const JournalledSave& save, const SaveSystemCalls& calls);

// At the start, when no other Tessaro uses `folder`: for every entry of this machine
// (`machineId`), a file that does not hold its new content gets its old bytes back, in place,
// when its path still names the same device and inode; the entry stays until that is synced.
// The entries are then removed with their copies: also those whose file holds the new content,
// names another file or none, whose copy is gone or damaged (the file is left as it is), and
// those that cannot be read. Another machine's entries are left alone; one whose file cannot be
// opened or written now is kept for a later start. What a save killed while it made its entry
// left (a copy, an entry not yet renamed) is removed. Returns the paths of the files that hold
// their old bytes again, also one the save had not yet touched. Nothing is done when `folder`
// is not a private folder of this user's. The old bytes go back through `calls`.
std::vector<std::string> ReplaySaveJournal(const std::string& folder, const std::string& machineId,
                                           const SaveSystemCalls& calls = DefaultSaveSystemCalls());

}  // namespace tessaro
