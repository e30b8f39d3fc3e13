#pragma once

#include <string>

namespace tessaro {

// The per-user configuration folder: $XDG_CONFIG_HOME/tessaro, else ~/.config/tessaro.
std::string UserConfigFolder();

// Reads and writes single keys of the program's INI file, one call per key, nothing cached.
// The file is Tessaro.ini in the program's folder; when that folder can't be written (a
// system-wide install), or for the keyword "win", it is Tessaro.ini in the user's folder.
class WRini {
  public:
    WRini(const std::string& programFolder, const std::string& userFolder);

    // The section; empty after construction, "Option" from the first read or write on.
    std::string Sezione;

    const std::string& IniPath() const { return m_iniPath; }
    // Stores `vData`; the text "win" in any letter case selects the user's file instead.
    void setIniPath(const std::string& vData);

    // Writes `Valore` under `Chiave`: non-zero on success, 0 on failure.
    long ScriviINI(const std::string& Chiave, const std::string& Valore);
    // The text under `Chiave` (at most 254 characters), `DefaultValue` when the file, the
    // section or the key is missing.
    std::string LeggiINI(const std::string& Chiave, const std::string& DefaultValue);

  private:
    std::string m_userPath;
    std::string m_iniPath;
};

}  // namespace tessaro
