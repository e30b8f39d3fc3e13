#include "files/Machine.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

namespace tessaro {

std::string MachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (std::getline(in, id) && !id.empty()) return id;
    }
    return "";
}

std::string BootId() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    if (!std::getline(in, id)) return "";
    id.erase(std::remove(id.begin(), id.end(), '-'), id.end());
    return id;
}

unsigned long long PidNamespace() {
    struct stat info {};
    if (::stat("/proc/self/ns/pid", &info) != 0) return 0;
    return static_cast<unsigned long long>(info.st_ino);
}

}  // namespace tessaro
