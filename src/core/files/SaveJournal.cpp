/*
 * Guards a file that is overwritten in place, so that a save cut short can be undone at a later
 * start. JournalSaveInPlace must succeed before the first byte of the file changes: it stores a
 * copy of the old bytes, and an entry that identifies the file and gives the size and hash of its
 * old and new contents. EndJournalledSave drops both once they are no longer needed.
 * ReplaySaveJournal goes through the entries left in the folder, compares each file with the two
 * recorded states and calls PutBackOldBytes where it matches neither. The entry's text goes
 * through Encode and Decode, which must agree line for line.
 */
#include "files/SaveJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <random>

#include "files/AtomicWrite.h"
#include "files/Machine.h"
#include "files/RecoveryLog.h"

namespace tessaro {
namespace {

constexpr std::string_view kMagic = "tessaro-save-journal 1";
// Names are "save-", the machine field, "-", 16 hex digits and one of the endings below. The files
// of one save share everything before the ending, which lets replay find one from another.
constexpr std::string_view kPrefix = "save-";
constexpr std::string_view kEntry = ".journal";
constexpr std::string_view kFresh = ".journal.new";  // an entry until it is synced and renamed
constexpr std::string_view kCopy = ".old";
// Far beyond any entry: a path of PATH_MAX bytes, each escaped, and the numbers.
constexpr off_t kMaxEntryBytes = 64 * 1024;
constexpr std::size_t kChunk = 64 * 1024;

// Device and inode tell whether the path still leads to the file that was being written; the sizes
// and hashes tell which contents it holds.
struct Entry {
    std::string machine;
    std::string boot;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    std::string path;
    std::uint64_t newSize = 0;
    std::uint64_t newHash = 0;
    std::uint64_t oldSize = 0;
    std::uint64_t oldHash = 0;
    std::string copy;  // a name in the entry's folder
};

// The machine's part of our names: its id where it is a plain one, else "0".
std::string MachineField(const std::string& id) {
    // Letters and digits alone keep '/' out of the file name and '-' free as the separator. The
    // entry itself stores the full id.
    const bool plain = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    return plain ? id : "0";
}

// Keeps each value on one line of the entry: a newline in a path becomes "%0A", and '%' itself
// becomes "%25" so that Unescaped can reverse it. Bytes from 0x80 up pass through unchanged.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte of UTF-8 text would be negative and pass for a control
        // character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '%') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two digits must follow the '%': in "%0A" the last one is at i + 2 = 2, below the size of
        // 3, while "%0" is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::string Hex64(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The whole text must be one number: "12x" fails because parsing stops before the end, and a value
// too large for the type fails with an error code.
bool Decimal(std::string_view text, unsigned long long& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool Hash(std::string_view text, std::uint64_t& out) {
    if (text.size() != 16 || !std::all_of(text.begin(), text.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        }))
        return false;
    // Sixteen checked hex digits always fit 64 bits, so the result of from_chars needs no test.
    unsigned long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    out = value;
    return true;
}

// Decode finds the values by position, so a line added, moved or renamed here needs the same
// change in its `keys` and indices. The closing "end" line shows that the text is complete.
std::string Encode(const Entry& e) {
    std::string text(kMagic);
    text += "\nmachine " + Escaped(e.machine) + "\nboot " + Escaped(e.boot) + "\ndevice " +
            std::to_string(e.device) + "\ninode " + std::to_string(e.inode) + "\npath " +
            Escaped(e.path) + "\nnew-size " + std::to_string(e.newSize) + "\nnew-hash " +
            Hex64(e.newHash) + "\nold-size " + std::to_string(e.oldSize) + "\nold-hash " +
            Hex64(e.oldHash) + "\ncopy " + Escaped(e.copy) + "\nend\n";
    return text;
}

// An entry as Encode writes it, or none: every line in its place, every value sound.
std::optional<Entry> Decode(std::string_view text) {
    constexpr std::string_view keys[] = {"machine",  "boot",     "device",   "inode",    "path",
                                         "new-size", "new-hash", "old-size", "old-hash", "copy"};
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // The ten keyed lines plus the magic line and "end" make twelve; an entry with more or fewer
    // is refused.
    if (lines.size() != std::size(keys) + 2 || lines.front() != kMagic || lines.back() != "end")
        return std::nullopt;
    std::string_view values[std::size(keys)];
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const std::string_view line = lines[i + 1];
        // The length is compared before the character after the key is read. For "new-size 12" the
        // key has 8 characters, the space is at index 8 and the value starts at 9.
        if (!line.starts_with(keys[i]) || line.size() <= keys[i].size() ||
            line[keys[i].size()] != ' ')
            return std::nullopt;
        values[i] = line.substr(keys[i].size() + 1);
    }
    Entry e;
    // These four are the values that Encode escapes; the rest are plain numbers.
    const std::optional<std::string> machine = Unescaped(values[0]), boot = Unescaped(values[1]),
                                     path = Unescaped(values[4]), copy = Unescaped(values[9]);
    unsigned long long newSize = 0, oldSize = 0;
    if (!machine || !boot || !path || !copy || !Decimal(values[2], e.device) ||
        !Decimal(values[3], e.inode) || !Decimal(values[5], newSize) ||
        !Hash(values[6], e.newHash) || !Decimal(values[7], oldSize) || !Hash(values[8], e.oldHash))
        return std::nullopt;
    // Encode is given an absolute path, so another kind means a damaged entry. An escaped zero
    // byte would cut the path short once it is passed on as a C string.
    if (path->empty() || path->front() != '/' || path->find('\0') != std::string::npos)
        return std::nullopt;
    // Replay joins this name to the folder and may remove the file, so it must be a bare name with
    // our prefix and ending; a '/' could lead out of the folder.
    if (!copy->starts_with(kPrefix) || !copy->ends_with(kCopy) ||
        copy->find('/') != std::string::npos || copy->find('\0') != std::string::npos)
        return std::nullopt;
    e.machine = *machine;
    e.boot = *boot;
    e.path = *path;
    e.copy = *copy;
    e.newSize = newSize;
    e.oldSize = oldSize;
    return e;
}

// Streams the bytes of `from`, offset 0 to `size`, through JournalHash and, when `to` is given,
// into it at the same offsets; 0 or an error number, EIO when `from` ends early.
int Stream(int from, std::uint64_t size, std::uint64_t& hash, const SaveSystemCalls& calls,
           int to = -1) {
    // With a size of 0 the loop does not run, and this start value is the hash of the empty
    // contents.
    hash = kJournalHashStart;
    std::string chunk(kChunk, '\0');
    for (std::uint64_t at = 0; at < size;) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, size - at));
        // Reading at an explicit offset leaves the descriptor's position alone, so the same
        // descriptor can be streamed twice, as PutBackOldBytes does. A short read is fine: `at`
        // advances by what arrived.
        const ssize_t got = ::pread(from, chunk.data(), want, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return EIO;
        const std::string_view bytes(chunk.data(), static_cast<std::size_t>(got));
        hash = JournalHash(bytes, hash);
        if (to >= 0) {
            if (const int error = WriteAllAt(to, bytes, calls, static_cast<off_t>(at)))
                return error;
        }
        at += static_cast<std::uint64_t>(got);
    }
    return 0;
}

// Syncing a file does not by itself secure its name; the folder needs a sync of its own for
// created, renamed and removed entries.
int SyncFolder(const std::string& folder, const SaveSystemCalls& calls) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = calls.sync(fd);
    ::close(fd);
    return error;
}

// A new file of ours, mode 0600, holding `bytes` synced; 0 or an error number.
int WriteNewFile(const std::string& path, std::string_view bytes, const SaveSystemCalls& calls) {
    // O_EXCL makes an existing name an error, so a file already there is not overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return errno;
    int error = WriteAllAt(fd, bytes, calls);
    if (!error) error = calls.sync(fd);
    // Closing can report a write error of its own, which counts only when nothing failed earlier.
    if (::close(fd) != 0 && !error) error = errno;
    return error;
}

// Reads the entry at `path`. NotOurs: not a regular file of this user's (a link, a folder, or
// gone); Damaged: ours, but not an entry as Encode writes it.
enum class Reading { NotOurs, Damaged, Read };
Reading ReadEntry(const std::string& path, Entry& out) {
    // O_NOFOLLOW refuses a link as the last part of the path, and O_NONBLOCK keeps a named pipe
    // from holding up the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return Reading::NotOurs;
    struct stat info {};
    Reading reading = Reading::NotOurs;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid()) {
        reading = Reading::Damaged;
        std::string text(static_cast<std::size_t>(std::min(info.st_size, kMaxEntryBytes)), '\0');
        const ssize_t got = ::pread(fd, text.data(), text.size(), 0);
        // An oversized file, a failed read and a short read all stay Damaged.
        if (info.st_size <= kMaxEntryBytes && got == info.st_size) {
            if (std::optional<Entry> entry = Decode(text)) {
                out = std::move(*entry);
                reading = Reading::Read;
            }
        }
    }
    ::close(fd);
    return reading;
}

// The entry goes first. If the process is killed in between, a copy without an entry remains,
// which replay clears away; the reverse order would leave an entry whose copy is gone.
void Remove(const std::string& entry, const std::string& copy) {
    ::unlink(entry.c_str());
    ::unlink(copy.c_str());
}

}  // namespace

// Passing an earlier result as `hash` continues it, so hashing a file chunk by chunk gives the
// same value as hashing it whole. The multiplication wraps modulo 2^64.
std::uint64_t JournalHash(std::string_view bytes, std::uint64_t hash) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Returns none when any step fails, after removing what it made, so a returned journal is
// complete. The order matters: copy synced, entry written and synced under its temporary name,
// renamed, folder synced.
std::optional<JournalledSave> JournalSaveInPlace(int fd, const std::string& path,
                                                 const struct stat& info, std::string_view content,
                                                 const SaveContext& context) {
    const SaveSystemCalls& calls = context.calls;
    std::string folder = context.journalFolder;
    if (folder.empty()) folder = RecoveryFolder();
    if (path.empty() || !PrepareRecoveryFolder(folder)) return std::nullopt;
    std::string absolute = path;
    // Replay may run from another working directory, and Decode refuses a relative path:
    // "foto.ico" saved from "/home/u" is recorded as "/home/u/foto.ico".
    if (absolute.front() != '/') {
        char here[PATH_MAX];
        if (!::getcwd(here, sizeof here)) return std::nullopt;
        absolute = std::string(here) + "/" + path;
    }
    // The values follow the field order of Entry. The old hash and the copy's name are
    // placeholders, filled in further down before the entry is encoded.
    Entry e{MachineId(),
            BootId(),
            static_cast<unsigned long long>(info.st_dev),
            static_cast<unsigned long long>(info.st_ino),
            absolute,
            content.size(),
            JournalHash(content),
            static_cast<std::uint64_t>(info.st_size),
            0,
            ""};
    static std::random_device entropy;
    char random[17];
    std::snprintf(random, sizeof random, "%08x%08x", entropy(), entropy());
    const std::string stem = std::string(kPrefix) + MachineField(e.machine) + "-" + random;
    e.copy = stem + std::string(kCopy);
    JournalledSave save{folder + "/" + stem + std::string(kEntry), folder + "/" + e.copy, e.oldSize,
                        0};
    const std::string fresh = folder + "/" + stem + std::string(kFresh);

    // The copy may be of another owner's file: it is this user's alone.
    const int copy =
        ::open(save.copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (copy < 0) return std::nullopt;
    int error = e.oldSize > 0 ? calls.reserve(copy, static_cast<off_t>(e.oldSize)) : 0;
    // Hashes the old bytes in the same pass that copies them. The entry can be encoded only after
    // this, since it carries that hash.
    if (!error) error = Stream(fd, e.oldSize, e.oldHash, calls, copy);
    if (!error) error = calls.sync(copy);
    if (::close(copy) != 0 && !error) error = errno;
    save.oldHash = e.oldHash;
    if (!error) error = WriteNewFile(fresh, Encode(e), calls);
    // The entry gets its final name only when its contents are synced, so replay does not meet a
    // half-written one under that name.
    if (!error && ::rename(fresh.c_str(), save.entry.c_str()) != 0) error = errno;
    // Makes the names of copy and entry durable before the caller starts to overwrite the file.
    if (!error) error = SyncFolder(folder, calls);
    if (error) {
        ::unlink(fresh.c_str());
        Remove(save.entry, save.copy);
        return std::nullopt;
    }
    return save;
}

// To be called once the file is known to hold whole contents or the journal can no longer help,
// since the old bytes go with it. The folder is not synced here.
void EndJournalledSave(const JournalledSave& save) {
    Remove(save.entry, save.copy);
}

// Returns 0 when the file holds the old bytes again. EBADMSG means that the copy itself is
// unusable, so trying again is pointless; replay keeps the journal for any other error.
int PutBackOldBytes(int fd, const JournalledSave& save, const SaveSystemCalls& calls) {
    const int copy = ::open(save.copy.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    // A missing copy, or a link in its place (ELOOP, from O_NOFOLLOW), counts as unusable. Other
    // open errors may pass.
    if (copy < 0) return errno == ENOENT || errno == ELOOP ? EBADMSG : errno;
    struct stat info {};
    std::uint64_t hash = 0;
    // Checked whole before the first byte goes back: a damaged copy is never written.
    int error = ::fstat(copy, &info) == 0 && S_ISREG(info.st_mode) &&
                        static_cast<std::uint64_t>(info.st_size) == save.oldSize &&
                        Stream(copy, save.oldSize, hash, calls) == 0 && hash == save.oldHash
                    ? 0
                    : EBADMSG;
    // Room is requested before the first byte is written, so that a failure here leaves the file
    // as it was found.
    if (!error && save.oldSize > 0) error = calls.reserve(fd, static_cast<off_t>(save.oldSize));
    if (!error) error = Stream(copy, save.oldSize, hash, calls, fd);
    if (!error && hash != save.oldHash) error = EIO;  // the copy changed as it was read again
    // Cuts off what a longer new version left behind: with 100 old bytes and 150 new ones, bytes
    // 100 to 149 would otherwise stay.
    if (!error && ::ftruncate(fd, static_cast<off_t>(save.oldSize)) != 0) error = errno;
    // The bytes must be synced before the caller removes the journal, the other place that holds
    // them.
    if (!error) error = calls.sync(fd);
    ::close(copy);
    return error;
}

// Returns the paths of files found or made to hold their old contents, whose interrupted save is
// therefore lost. The first pass settles the entries; the second clears leftovers that have no
// entry.
std::vector<std::string> ReplaySaveJournal(const std::string& folder, const std::string& machineId,
                                           const SaveSystemCalls& calls) {
    std::vector<std::string> restored;
    if (!PrepareRecoveryFolder(folder)) return restored;
    // The names are collected before any work because both passes remove files from this folder,
    // and the second pass uses the same list.
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* found = ::readdir(dir))
            if (std::string_view(found->d_name).starts_with(kPrefix))
                names.push_back(found->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    // The folder is synced once, and only after something in it was removed.
    bool removed = false;
    const auto endSave = [&removed](const JournalledSave& save) {
        EndJournalledSave(save);
        removed = true;
    };

    for (const std::string& name : names) {
        // Temporary entries end in ".journal.new" and copies in ".old", so both are passed over
        // here.
        if (!name.ends_with(kEntry)) continue;
        const std::string entryPath = folder + "/" + name;
        const std::string stem = name.substr(0, name.size() - kEntry.size());
        Entry e;
        const Reading reading = ReadEntry(entryPath, e);
        if (reading == Reading::NotOurs) continue;
        if (reading == Reading::Damaged) {
            // A damaged entry cannot name its copy, so the name is rebuilt from the stem they
            // share.
            Remove(entryPath, folder + "/" + stem + std::string(kCopy));
            removed = true;
            continue;
        }
        if (e.machine != machineId) continue;  // another machine's, on a shared home
        const JournalledSave save{entryPath, folder + "/" + e.copy, e.oldSize, e.oldHash};

        struct stat now {};
        if (::stat(e.path.c_str(), &now) != 0) {
            // With the path gone there is nothing to put back. Other errors, such as a denied
            // permission, keep the journal for a later start.
            if (errno == ENOENT || errno == ENOTDIR) endSave(save);  // names none
            continue;
        }
        // A file replaced under the same path normally has another inode, so its contents are left
        // alone.
        const auto same = [&e](const struct stat& info) {
            return S_ISREG(info.st_mode) &&
                   static_cast<unsigned long long>(info.st_dev) == e.device &&
                   static_cast<unsigned long long>(info.st_ino) == e.inode;
        };
        if (!same(now)) {
            endSave(save);  // another file: not ours to write
            continue;
        }
        const int fd = ::open(e.path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;  // kept: it may be reachable at a later start
        std::uint64_t hash = 0;
        // Checked again on the open descriptor, because the path may have come to lead to another
        // file since the first look.
        int error = ::fstat(fd, &now) == 0 ? 0 : errno;
        if (!error && !same(now)) {
            ::close(fd);
            endSave(save);
            continue;
        }
        // Size and hash separate three cases. With 100 old and 150 new bytes, a matching 150 means
        // that the save finished, a matching 100 that the old contents are intact, and 120 that it
        // was cut short and the copy must go back.
        const auto size = static_cast<std::uint64_t>(now.st_size);
        if (!error) error = Stream(fd, size, hash, calls);
        if (error) {
            ::close(fd);
            continue;
        }
        if (size == e.newSize && hash == e.newHash) {
            ::close(fd);
            endSave(save);  // the save was whole
            continue;
        }
        // The save never touched the file or was cut short: either way it holds the old bytes.
        if (size != e.oldSize || hash != e.oldHash) error = PutBackOldBytes(fd, save, calls);
        ::close(fd);
        // A file that already held its old bytes is listed too, since the save was lost either
        // way.
        if (error == 0) restored.push_back(e.path);
        // An unusable copy ends the journal as well; after other errors it stays for another
        // attempt.
        if (error == 0 || error == EBADMSG) endSave(save);
    }

    // What a save killed while it made its journal left: a copy or an entry not yet renamed.
    const std::string ours = std::string(kPrefix) + MachineField(machineId) + "-";
    for (const std::string& name : names) {
        if (!name.starts_with(ours)) continue;
        std::string stem;
        if (name.ends_with(kCopy)) stem = name.substr(0, name.size() - kCopy.size());
        if (name.ends_with(kFresh)) stem = name.substr(0, name.size() - kFresh.size());
        struct stat info {};
        // A finished entry matches neither ending and leaves the stem empty. Where the entry still
        // exists its journal was kept, and the copy is needed for the next attempt.
        if (stem.empty() ||
            ::lstat((folder + "/" + stem + std::string(kEntry)).c_str(), &info) == 0)
            continue;
        if (::lstat((folder + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::unlink((folder + "/" + name).c_str()) == 0)
            removed = true;
    }
    // Makes the removals durable. A failure is ignored, as the files have been dealt with by now.
    if (removed) SyncFolder(folder, calls);
    return restored;
}

}  // namespace tessaro
