#pragma once

#include <string>
#include <string_view>

namespace tessaro {

// Makes the file at `path` hold exactly `content`. The bytes go to a temporary file in the
// same folder, which then replaces the target in one rename, so the target is always either
// the old or the new file. An existing file keeps its permissions; a symbolic link stays a
// link and its target gets the content. Returns "" on success; on failure the target is
// untouched, no temporary file is left, and the result is the error's description (Italian).
std::string WriteWholeFile(const std::string& path, std::string_view content);

// The description of a system error number, in Italian for the usual file errors.
std::string ErrorDescription(int error);

}  // namespace tessaro
