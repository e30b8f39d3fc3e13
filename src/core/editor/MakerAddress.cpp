/*
 * Chooses the address by precedence: a non-empty override as it stands, then the source page for a
 * build folder, then the installed page. Both pages go through FileUrl.
 */
#include "editor/MakerAddress.h"

#include <filesystem>
#include <system_error>

#include "editor/GuideLocation.h"
#include "settings/WRini.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

}  // namespace

std::string MakerWebAddressFor(const std::string& programFolder) {
    if (*guide::kAddressOverride) return guide::kAddressOverride;
    if (IsBuildFolder(programFolder)) return FileUrl(guide::kSourcePage);
    std::error_code error;
    const fs::path page = fs::absolute(fs::path(programFolder) / guide::kInstalledPage, error);
    // Normalising resolves ".." in the text alone, so the page need not exist.
    return FileUrl(page.lexically_normal().string());
}

std::string FileUrl(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        // Where char is signed, bytes above 127 would be negative and index outside kHex. Byte
        // 0xC3 gives 12 and 3, hence "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                           c == '~' || c == '/';
        if (plain) {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 15];
        }
    }
    return url;
}

}  // namespace tessaro
