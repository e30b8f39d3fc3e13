#pragma once

#include <optional>
#include <string>

#include "files/AtomicWrite.h"

namespace tessaro {

// The per-user configuration folder: $XDG_CONFIG_HOME/tessaro, else ~/.config/tessaro.
std::string UserConfigFolder();

// The file the build writes beside the program in its build folder; an install has none.
constexpr const char* kBuildFolderMarker = "TessaroBuildFolder";

// True when `programFolder` is the build folder, holding kBuildFolderMarker. Only a program
// run from there keeps its options beside itself; an installed one uses the user's folder.
bool IsBuildFolder(const std::string& programFolder);

// The program's INI file, read once at the first LeggiINI or ScriviINI and written once by
// save(): in between, every read and write goes to the text in memory.
// The file is Tessaro.ini in the program's folder whenever it can be written there: replaced
// in a writable folder, rewritten in place when only the file is writable. Otherwise the
// options are written to Tessaro.ini in the user's folder, read from it when it exists and else
// from the program's file, which the user's file then starts as a copy of. The keyword "win"
// selects the user's file. The file is written through `saving` (see WriteWholeFile).
class WRini {
  public:
    WRini(const std::string& programFolder, const std::string& userFolder, SaveContext saving = {});

    // The section; empty after construction, "Option" from the first read or write on.
    std::string Sezione;

    // The file written.
    const std::string& IniPath() const { return m_iniPath; }
    // Stores `vData`; the text "win" in any letter case selects the user's file instead. The
    // next read or write reads the file anew; what was not saved is dropped.
    void setIniPath(const std::string& vData);

    // Sets `Chiave` to `Valore` for the next save(): non-zero when done, 0 when the name can't
    // be stored or the file is there but can't be read (writing it would lose its other lines).
    long ScriviINI(const std::string& Chiave, const std::string& Valore);
    // The text under `Chiave` (at most 254 characters), `DefaultValue` when the file, the
    // section or the key is missing.
    std::string LeggiINI(const std::string& Chiave, const std::string& DefaultValue);

    // Writes the text with every ScriviINI to IniPath() in one write, creating the user's
    // folder when needed; nothing when no ScriviINI changed it. True when the file holds it.
    bool save();

  private:
    // The text read once, with the writes so far; nullopt when IniPath() can't be read.
    const std::optional<std::string>& text();

    std::string m_userPath;
    std::string m_iniPath;
    SaveContext m_saving;
    std::string m_readPath;  // where the text comes from: m_iniPath, or the program's file
    std::optional<std::string> m_text;
    bool m_read = false;
    bool m_changed = false;
};

}  // namespace tessaro
