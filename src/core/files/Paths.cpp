/*
 * Cuts path strings by text alone, and asks the file system about the files they name. No state is
 * kept between calls. A failed stat or lstat comes back as false or an empty string.
 */
#include "files/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {

std::string SplitPath(std::string path, int mode) {
    const std::size_t slash = path.rfind('/');
    // For "/a/b.tar.gz" this is 3, so the modes give "/a/", "b", "gz" and "b.tar.gz".
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string name = path.substr(nameStart);
    switch (mode) {
        case 0:
            return path.substr(0, nameStart);
        case 1:
            return name.substr(0, name.find('.'));
        case 2: {
            const std::size_t dot = name.rfind('.');
            return dot == std::string::npos ? name : name.substr(dot + 1);
        }
        default:
            return name;
    }
}

bool Exist(const std::string& nmFile) {
    struct stat info {};
    return !nmFile.empty() && stat(nmFile.c_str(), &info) == 0;
}

std::string Unquoted(std::string path) {
    if (!path.empty() && path.front() == '"') path.erase(0, 1);
    // Tested again because a lone quote leaves the path empty above, and back() needs a character.
    if (!path.empty() && path.back() == '"') path.pop_back();
    return path;
}

bool SameFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    if (first.empty() || second.empty() || ::stat(first.c_str(), &a) != 0 ||
        ::stat(second.c_str(), &b) != 0)
        return false;
    // Inode numbers are unique only within one device.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool OwnPrivateFolder(const std::string& path) {
    if (path.empty()) return false;
    ::mkdir(path.c_str(), 0700);
    // The result of mkdir is ignored, as it also fails for an existing folder; lstat decides,
    // without following a link.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 0077) == 0;
}

std::string ExistingFolderOf(const std::string& path) {
    const std::string folder = SplitPath(path, 0);
    struct stat info {};
    if (folder.empty() || ::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return "";
    return folder;
}

}  // namespace tessaro
