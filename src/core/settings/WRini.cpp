#include "settings/WRini.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <new>

#include "document/AsciiCase.h"
#include "settings/IniFile.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "Tessaro.ini";
// The value buffer of the profile functions: 255 characters including the terminating NUL.
constexpr std::size_t kValueLimit = 254;

std::string Joined(const std::string& folder) {
    if (folder.empty()) return kFileName;
    return folder.back() == '/' ? folder + kFileName : folder + "/" + kFileName;
}

// Whether `path` names something of file type `type` (S_IFREG, S_IFDIR), links followed. A
// plain stat: the start asks this twice, and it need not bring in the filesystem library.
bool IsOfType(const std::string& path, mode_t type) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == type;
}

bool IsKeyword(const std::string& text) {
    return LowerAscii(text) == "win";
}

// A file the program may keep: an existing writable file, or a new one in a writable folder.
bool Writable(const std::string& file, const std::string& folder) {
    if (access(file.c_str(), F_OK) == 0) return access(file.c_str(), W_OK) == 0;
    const std::string place = folder.empty() ? "." : folder;
    return IsOfType(place, S_IFDIR) && access(place.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string UserConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/tessaro";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/tessaro";
}

bool IsBuildFolder(const std::string& programFolder) {
    const std::string folder =
        programFolder.empty() || programFolder.back() == '/' ? programFolder : programFolder + "/";
    return IsOfType(folder + kBuildFolderMarker, S_IFREG);
}

WRini::WRini(const std::string& programFolder, const std::string& userFolder, SaveContext saving)
    : m_userPath(Joined(userFolder)),
      m_iniPath(Joined(programFolder)),
      m_saving(std::move(saving)),
      m_readPath(m_iniPath) {
    if (Writable(m_iniPath, programFolder)) return;
    const std::string programPath = m_iniPath;
    m_iniPath = m_userPath;
    m_readPath = access(m_userPath.c_str(), F_OK) == 0 ? m_userPath : programPath;
}

void WRini::setIniPath(const std::string& vData) {
    m_iniPath = m_readPath = IsKeyword(vData) ? m_userPath : vData;
    m_read = m_changed = false;
    m_text.reset();
}

const std::optional<std::string>& WRini::text() {
    if (!m_read) {
        try {
            m_text = ReadIniFile(m_readPath);
        } catch (const std::bad_alloc&) {  // no room for it: as a file that can't be read
            m_text.reset();
        }
        // The program's file is only a start for the user's: one it can't read gives none.
        if (!m_text && m_readPath != m_iniPath) m_text = std::string();
        m_read = true;
    }
    return m_text;
}

long WRini::ScriviINI(const std::string& Chiave, const std::string& Valore) {
    if (Sezione.empty()) Sezione = "Option";
    if (!text()) return 0;
    const ProfileEdit edit = SetProfileValue(*m_text, Sezione, Chiave, Valore);
    if (edit == ProfileEdit::Changed) m_changed = true;
    return edit == ProfileEdit::Refused ? 0 : 1;
}

std::string WRini::LeggiINI(const std::string& Chiave, const std::string& DefaultValue) {
    if (Sezione.empty()) Sezione = "Option";
    std::string value = DefaultValue;
    if (text()) value = ProfileValue(*m_text, Sezione, Chiave).value_or(DefaultValue);
    if (value.size() > kValueLimit) value.resize(kValueLimit);
    return value;
}

bool WRini::save() {
    if (!m_changed) return m_text.has_value();
    // The user's folder may not exist yet; the program's folder always does.
    std::error_code error;
    const fs::path folder = fs::path(m_iniPath).parent_path();
    if (!folder.empty()) fs::create_directories(folder, error);
    if (!WriteIniFile(m_iniPath, *m_text, m_saving)) return false;
    m_changed = false;
    return true;
}

}  // namespace tessaro
