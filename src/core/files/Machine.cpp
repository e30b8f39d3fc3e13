#include "files/Machine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace tessaro {
namespace {

// The first line of a small file, without its newline; "" when it cannot be read. Plain reads,
// no stream: the start then sets up none of the C++ library's locales.
std::string FirstLine(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return "";
    char bytes[256];
    const ssize_t got = ::read(fd, bytes, sizeof bytes);
    ::close(fd);
    if (got <= 0) return "";
    const std::string text(bytes, static_cast<std::size_t>(got));
    return text.substr(0, text.find('\n'));
}

}  // namespace

std::string MachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
        if (std::string id = FirstLine(path); !id.empty()) return id;
    return "";
}

std::string BootId() {
    std::string id = FirstLine("/proc/sys/kernel/random/boot_id");
    id.erase(std::remove(id.begin(), id.end(), '-'), id.end());
    return id;
}

unsigned long long PidNamespace() {
    struct stat info {};
    if (::stat("/proc/self/ns/pid", &info) != 0) return 0;
    return static_cast<unsigned long long>(info.st_ino);
}

}  // namespace tessaro
