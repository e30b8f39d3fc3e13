#include "files/AtomicWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace tessaro {
namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all of `content` to `fd`; false with errno set on failure.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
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
        default:
            return std::strerror(error);
    }
}

std::string WriteWholeFile(const std::string& path, std::string_view content) {
    if (path.empty()) return ErrorDescription(ENOENT);
    std::string target = path;
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (!realpath(path.c_str(), resolved)) return ErrorDescription(errno);
        target = resolved;
    }
    mode_t mode = 0666;
    bool keepMode = false;
    if (stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return ErrorDescription(EISDIR);
        if (!S_ISREG(info.st_mode)) return ErrorDescription(EACCES);
        // A file the user may not write is not replaced, even in a writable folder.
        if (access(target.c_str(), W_OK) != 0) return ErrorDescription(errno);
        mode = info.st_mode & 07777;
        keepMode = true;
    } else if (errno != ENOENT) {
        return ErrorDescription(errno);
    }

    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(target);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder;
        temporary.append("/.tessaro-").append(std::to_string(getpid()));
        temporary.append("-").append(std::to_string(counter++)).append(".tmp");
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return ErrorDescription(errno);
    }
    if (fd < 0) return ErrorDescription(EEXIST);

    bool ok = WriteAll(fd, content) && fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (ok && keepMode) fchmod(fd, mode);  // undoes the umask; best effort
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return ErrorDescription(error);
    }
    return "";
}

}  // namespace tessaro
