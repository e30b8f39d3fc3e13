#include "files/AtomicWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "files/Machine.h"
#include "files/SaveJournal.h"

namespace tessaro {
namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Gives the new file `fd` the group of `target` (described by `info`), its access ACL and its
// `user.` attributes; false when one of those cannot be given. Attributes no ordinary user may
// set (`security.`, `trusted.`) are the system's own and are left alone.
bool KeepsWhatItReplaces(int fd, const std::string& target, const struct stat& info) {
    if (info.st_gid != getegid() && ::fchown(fd, static_cast<uid_t>(-1), info.st_gid) != 0)
        return false;
    const ssize_t listed = ::listxattr(target.c_str(), nullptr, 0);
    if (listed < 0) return errno == ENOTSUP || errno == ENODATA;
    std::string names(static_cast<std::size_t>(listed), '\0');
    const ssize_t got = ::listxattr(target.c_str(), names.data(), names.size());
    if (got < 0) return false;
    names.resize(static_cast<std::size_t>(got));
    for (std::size_t at = 0; at < names.size();) {
        const std::string name = names.c_str() + at;
        at += name.size() + 1;
        if (!name.starts_with("user.") && name != "system.posix_acl_access") continue;
        const ssize_t size = ::getxattr(target.c_str(), name.c_str(), nullptr, 0);
        if (size < 0) return false;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t read = ::getxattr(target.c_str(), name.c_str(), value.data(), value.size());
        if (read < 0 ||
            ::fsetxattr(fd, name.c_str(), value.data(), static_cast<std::size_t>(read), 0) != 0)
            return false;
    }
    return true;
}

// Cuts the file `fd` back to `size` bytes when a failed reservation left it longer; false when
// it may stay longer.
bool KeepSize(int fd, off_t size, const SaveSystemCalls& calls) {
    struct stat now {};
    if (fstat(fd, &now) != 0) return false;
    if (now.st_size == size) return true;
    return ftruncate(fd, size) == 0 && calls.sync(fd) == 0;
}

// Overwrites the regular file `target`, which `expected` describes, keeping its inode. The old
// bytes are journalled first where they can be, so that a kill leaves them for the next start
// to put back; then the room for `content` is reserved, so a full disk fails before the old
// bytes change.
std::string WriteInPlace(const std::string& target, const struct stat& expected,
                         std::string_view content, const SaveContext& context) {
    const SaveSystemCalls& calls = context.calls;
    // Read as well, for the journal's copy of the old bytes; a file the user may only write is
    // saved unjournalled.
    bool readable = true;
    int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == EACCES) {
        readable = false;
        fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) return ErrorDescription(errno);
    const off_t length = static_cast<off_t>(content.size());
    struct stat info {};
    int error = fstat(fd, &info) == 0 ? 0 : errno;
    if (!error && (info.st_dev != expected.st_dev || info.st_ino != expected.st_ino))
        error = EBUSY;  // replaced by someone else since we looked
    std::optional<JournalledSave> journal;
    if (!error && readable) journal = JournalSaveInPlace(fd, target, info, content, context);
    bool touched = false;  // some old byte may have changed
    if (!error && length > 0) {
        error = calls.reserve(fd, length);
        // The copy may hold the room the new bytes need: a full disk saves as unjournalled.
        if ((error == ENOSPC || error == EDQUOT) && journal && KeepSize(fd, info.st_size, calls)) {
            EndJournalledSave(*journal);
            journal.reset();
            error = calls.reserve(fd, length);
        }
        if (error) touched = !KeepSize(fd, info.st_size, calls);
    }
    if (!error) {
        touched = true;
        error = WriteAllAt(fd, content, calls);
    }
    if (!error && ftruncate(fd, length) != 0) error = errno;
    if (!error) error = calls.sync(fd);
    // A write failing half-way gets the old bytes back from the copy; should that fail too, the
    // journal stays for the next start.
    if (journal && (!error || !touched || PutBackOldBytes(fd, *journal, calls) == 0))
        EndJournalledSave(*journal);
    if (::close(fd) != 0 && !error) error = errno;
    return error ? ErrorDescription(error) : "";
}

struct ProcessStat {
    char state;
    unsigned long long start;  // clock ticks after boot
};

std::optional<ProcessStat> ReadProcessStat(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    // "pid (name) state ppid ...": the name may hold anything, so fields count from its ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    ProcessStat stat{};
    std::string skipped;
    if (!(fields >> stat.state)) return std::nullopt;
    for (int field = 4; field < 22; ++field)
        if (!(fields >> skipped)) return std::nullopt;
    if (!(fields >> stat.start)) return std::nullopt;
    return stat;
}

// A temporary of ours: ".tessaro-2-MACHINE-BOOT-PIDNS-PID-START-RANDOM.tmp", or the older
// ".tessaro-PID-START-N.tmp".
struct OurTemporary {
    pid_t pid;
    unsigned long long start;
    std::optional<TemporaryMaker> maker;  // none in the older names
};

bool IsHex(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

bool Number(std::string_view text, unsigned long long& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// ".tessaro-2-" and six fields: machine and boot (hex), PID namespace, PID, start (decimal),
// random (hex).
std::optional<OurTemporary> ParseTemporaryName2(std::string_view name) {
    constexpr std::string_view prefix = ".tessaro-2-", suffix = ".tmp";
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) return std::nullopt;
    name = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    std::string_view fields[6];
    for (int i = 0; i < 6; ++i) {
        const std::size_t dash = name.find('-');
        if ((i < 5) != (dash != std::string_view::npos)) return std::nullopt;
        fields[i] = name.substr(0, dash);
        name = i < 5 ? name.substr(dash + 1) : std::string_view();
    }
    unsigned long long ns = 0, pid = 0, start = 0;
    if (!IsHex(fields[0]) || !IsHex(fields[1]) || !Number(fields[2], ns) ||
        !Number(fields[3], pid) || !Number(fields[4], start) || !IsHex(fields[5]) || pid == 0 ||
        pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return OurTemporary{static_cast<pid_t>(pid), start,
                        TemporaryMaker{std::string(fields[0]), std::string(fields[1]), ns}};
}

// ".tessaro-" and three decimal numbers: PID, start and a counter.
std::optional<OurTemporary> ParseTemporaryName(std::string_view name) {
    if (name.starts_with(".tessaro-2-")) return ParseTemporaryName2(name);
    constexpr std::string_view prefix = ".tessaro-", suffix = ".tmp";
    if (!name.starts_with(prefix) || !name.ends_with(suffix) ||
        name.size() < prefix.size() + suffix.size())
        return std::nullopt;
    name = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    std::string_view fields[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t dash = name.find('-');
        if ((i < 2) != (dash != std::string_view::npos)) return std::nullopt;
        fields[i] = name.substr(0, dash);
        name = i < 2 ? name.substr(dash + 1) : std::string_view();
    }
    unsigned long long pid = 0, start = 0, n = 0;
    if (!Number(fields[0], pid) || !Number(fields[1], start) || !Number(fields[2], n) || pid == 0 ||
        pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return OurTemporary{static_cast<pid_t>(pid), start, std::nullopt};
}

// Whether the save that made `file` can no longer finish, as far as this process can tell: one
// of this machine and user from an earlier boot, or from this boot and PID namespace whose PID
// and start are gone.
bool IsStale(const OurTemporary& file, const TemporaryMaker& self) {
    if (file.maker) {
        if (self.machine.empty() || file.maker->machine != self.machine) return false;
        if (!self.boot.empty() && file.maker->boot != self.boot) return true;  // an earlier boot
        if (self.boot.empty() || self.pidNamespace == 0 ||
            file.maker->pidNamespace != self.pidNamespace)
            return false;
    }
    const std::optional<unsigned long long> start = ProcessStart(file.pid);
    if (!start) {
        if (ReadProcessStat(file.pid)) return true;  // ended, waiting to be reaped
        return kill(file.pid, 0) != 0 && errno == ESRCH;
    }
    return file.start != *start;
}

// Removes from `folder` the temporaries of our saves that were killed before their rename.
// Only regular files of this user named as ours go; nothing when processes cannot be seen.
void RemoveStaleTemporaries(const std::string& folder) {
    if (!ProcessStart(getpid())) return;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const TemporaryMaker self = ThisTemporaryMaker();
    const int dirFd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        const std::optional<OurTemporary> ours = ParseTemporaryName(entry->d_name);
        if (!ours) continue;
        struct stat info {};
        if (fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) continue;
        if (IsStale(*ours, self)) unlinkat(dirFd, entry->d_name, 0);
    }
    closedir(dir);
}

}  // namespace

std::string ErrorDescription(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "Percorso non trovato.";
        case EACCES:
        case EPERM:
            return "Permesso negato.";
        case EROFS:
            return "Il disco è protetto in scrittura.";
        case ENOSPC:
        case EDQUOT:
            return "Il disco è pieno.";
        case EISDIR:
            return "Il percorso indica una cartella.";
        case ENAMETOOLONG:
            return "Il nome del file è troppo lungo.";
        case EBUSY:
        case ETXTBSY:
            return "Il file è in uso.";
        case EIO:
            return "Errore di lettura o scrittura sul disco.";
        case EFBIG:
            return "Il file è troppo grande.";
        case ELOOP:
            return "Troppi collegamenti simbolici nel percorso.";
        case EEXIST:
            return "Il file esiste già.";
        case EMFILE:
        case ENFILE:
            return "Troppi file aperti.";
        case ENOMEM:
            return "Memoria insufficiente.";
        case EINVAL:
            return "Argomento non valido.";
        case ENXIO:
        case ENODEV:
            return "Il dispositivo non è disponibile.";
        default:
            // The system's own text would be English: the number lets someone look it up.
            return "Errore del sistema numero " + std::to_string(error) + ".";
    }
}

const SaveSystemCalls& DefaultSaveSystemCalls() {
    static const SaveSystemCalls calls{
        [](int fd, off_t length) { return ::posix_fallocate(fd, 0, length); },
        [](int fd) { return ::fsync(fd) == 0 ? 0 : errno; },
        [](int fd, const void* bytes, std::size_t count, off_t at) {
            return ::pwrite(fd, bytes, count, at);
        },
    };
    return calls;
}

int WriteAllAt(int fd, std::string_view bytes, const SaveSystemCalls& calls, off_t at) {
    while (!bytes.empty()) {
        const ssize_t written = calls.write(fd, bytes.data(), bytes.size(), at);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
        at += written;
    }
    return 0;
}

std::string TemporaryName(pid_t pid, unsigned long long start, unsigned n) {
    return ".tessaro-" + std::to_string(pid) + "-" + std::to_string(start) + "-" +
           std::to_string(n) + ".tmp";
}

TemporaryMaker ThisTemporaryMaker() {
    static const TemporaryMaker self{MachineId(), BootId(), PidNamespace()};
    return self;
}

std::string TemporaryName(const TemporaryMaker& maker, pid_t pid, unsigned long long start,
                          const std::string& random) {
    const auto field = [](const std::string& text) { return text.empty() ? "0" : text; };
    return ".tessaro-2-" + field(maker.machine) + "-" + field(maker.boot) + "-" +
           std::to_string(maker.pidNamespace) + "-" + std::to_string(pid) + "-" +
           std::to_string(start) + "-" + field(random) + ".tmp";
}

std::optional<unsigned long long> ProcessStart(pid_t pid) {
    const auto stat = ReadProcessStat(pid);
    if (!stat || stat->state == 'Z' || stat->state == 'X') return std::nullopt;
    return stat->start;
}

std::string WriteWholeFile(const std::string& path, std::string_view content,
                           const SaveContext& context) {
    const SaveSystemCalls& calls = context.calls;
    if (path.empty()) return ErrorDescription(ENOENT);
    std::string target = path;
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (!realpath(path.c_str(), resolved)) return ErrorDescription(errno);
        target = resolved;
    }
    mode_t mode = 0666;
    bool exists = false;
    if (stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return ErrorDescription(EISDIR);
        if (!S_ISREG(info.st_mode)) return ErrorDescription(EACCES);
        // A file the user may not write is not replaced, even in a writable folder.
        if (access(target.c_str(), W_OK) != 0) return ErrorDescription(errno);
        // A replace would run the new file with the old one's rights under another name.
        mode = info.st_mode & 07777 & ~(S_ISUID | S_ISGID);
        exists = true;
    } else if (errno != ENOENT) {
        return ErrorDescription(errno);
    }

    const std::string folder = FolderOf(target);
    RemoveStaleTemporaries(folder);
    // A new inode would leave the other links with the old bytes and take the owner's file.
    if (exists && (info.st_nlink > 1 || info.st_uid != geteuid()))
        return WriteInPlace(target, info, content, context);

    const std::optional<unsigned long long> start = ProcessStart(getpid());
    static std::random_device entropy;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        char random[17];
        std::snprintf(random, sizeof random, "%08x%08x", entropy(), entropy());
        temporary =
            folder + "/" + TemporaryName(ThisTemporaryMaker(), getpid(), start.value_or(0), random);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno == EEXIST) continue;
        if (exists && (errno == EACCES || errno == EPERM))
            return WriteInPlace(target, info, content, context);  // the folder may not be written
        return ErrorDescription(errno);
    }
    if (fd < 0) return ErrorDescription(EEXIST);

    int error = WriteAllAt(fd, content, calls);
    if (!error) error = calls.sync(fd);
    if (!error && exists) {
        fchmod(fd, mode);  // undoes the umask; best effort
        // The new file is the old one for those who share it: its group, its ACL and the
        // user's attributes. What cannot be given it leaves the save to be made in place.
        if (!KeepsWhatItReplaces(fd, target, info)) {
            ::close(fd);
            ::unlink(temporary.c_str());
            return WriteInPlace(target, info, content, context);
        }
    }
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        return ErrorDescription(error);
    }
    // The rename lasts once the folder is on disk. The file is already replaced, so a failure
    // here is not reported as a failed save.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        calls.sync(folderFd);
        ::close(folderFd);
    }
    return "";
}

}  // namespace tessaro
