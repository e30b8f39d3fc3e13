#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "files/Paths.h"

namespace tessaro {
namespace {

// A folder of this user's that no one else may write: a lock there cannot be planted.
bool IsOwnFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == getuid() && (info.st_mode & 0022) == 0;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string LockFolder() {
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (IsOwnFolder(runtime)) return runtime;
    const std::string own =
        (std::filesystem::temp_directory_path() / ("tessaro-" + std::to_string(getuid()))).string();
    if (OwnPrivateFolder(own)) return own;
    // Someone else planted that name: the user's cache folder is the user's alone.
    std::string cache = Environment("XDG_CACHE_HOME");
    if (cache.empty()) cache = Environment("HOME") + "/.cache";
    std::error_code ignored;
    std::filesystem::create_directories(cache, ignored);
    const std::string folder = cache + "/tessaro";
    OwnPrivateFolder(folder);
    return folder;
}

}  // namespace

std::string SingleInstance::lockPath() {
    return LockFolder() + "/tessaro-" + std::to_string(getuid()) + ".lock";
}

SingleInstance::~SingleInstance() {
    if (m_fd >= 0) close(m_fd);
    for (const int fd : m_beside)
        close(fd);
}

namespace {

// Takes the lock file `path` (made when missing, readable by those who share its folder):
// false when another process holds it; true when it is taken or cannot be tried at all.
bool TakeBeside(const std::string& path, std::vector<int>& held) {
    const int fd = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return true;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool another = errno == EWOULDBLOCK;
        close(fd);
        return !another;
    }
    held.push_back(fd);
    return true;
}

}  // namespace

bool SingleInstance::acquire(const std::vector<std::string>& beside) {
    if (!acquireOwn()) return false;
    for (const std::string& path : beside)
        if (!TakeBeside(path, m_beside)) return false;
    return true;
}

bool SingleInstance::acquireOwn() {
    const std::string path = lockPath();
    m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0) return true;
    // A lock file of another account's is none of ours to honour.
    struct stat info {};
    if (fstat(m_fd, &info) != 0 || info.st_uid != getuid()) {
        close(m_fd);
        m_fd = -1;
        return true;
    }
    while (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        return errno != EWOULDBLOCK;
    }
    return true;
}

}  // namespace tessaro
