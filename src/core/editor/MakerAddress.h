#pragma once

#include <string>

namespace tessaro {

// The maker's web address, which status panel 5 shows and the web link opens, for a program in
// `programFolder`; the start works it out once for the running program's folder: the build's
// TESSARO_WEB_ADDRESS when it set one, else Tessaro's user guide as a file:// URL, the source
// tree's page when `programFolder` is the build folder (IsBuildFolder, the rule the options file
// follows), else the installed page beside the program's prefix.
std::string MakerWebAddressFor(const std::string& programFolder);

// The file:// URL of the absolute `path`: every byte but '/' and the unreserved characters of
// RFC 3986 (letters, digits, "-._~") percent-encoded, so blanks and UTF-8 letters stay valid.
std::string FileUrl(const std::string& path);

}  // namespace tessaro
