#pragma once

#include <string>

namespace tessaro {

// Parts of `path`, whose folders are separated by '/':
// 0 the folder with its trailing '/' ("" without one), 1 the name up to its first '.',
// 2 the text after the name's last '.' (the whole name without '.'), 3 the file name.
std::string SplitPath(std::string path, int mode);

// True when a file or a folder of that name exists; false for "" and on any error.
bool Exist(const std::string& nmFile);

// The folder of `path` when it names one that exists, for a file dialog to start in; "" when
// the path has no folder or it is gone.
std::string ExistingFolderOf(const std::string& path);

// True when both names reach the same existing file (the same device and inode), by whatever
// path; false when either reaches none.
bool SameFile(const std::string& first, const std::string& second);

// `path` is a real folder (not a link) that this user owns and no one else may enter; made so
// when missing (its parent must exist).
bool OwnPrivateFolder(const std::string& path);

// `path` without one leading and then one trailing double quote, each when present.
std::string Unquoted(std::string path);

}  // namespace tessaro
