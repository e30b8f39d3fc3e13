#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

// Profile files as Windows reads and writes them. A line "[name]" opens section `name`; a line
// "key=value" inside a section holds an entry. Section and key names match without regard to
// ASCII letter case, and blanks (space, tab, CR, VT, FF) around names and values don't count.
// Of duplicate sections only the first is looked at, and in it only the first of duplicate
// keys. Lines before the first section, lines starting with ';' and lines without '=' hold no
// entry. A UTF-8 byte-order mark at the start of the file is skipped and kept. Any byte is
// allowed anywhere; the file is never more than a list of lines.
// Every function here takes time proportional to the text and no memory beyond it.

// The value of `key` in `section` of the profile text `content`: trimmed, one pair of
// surrounding double quotes removed, "" for an empty value. nullopt when the text has no such
// section or key, or when a name is empty.
std::optional<std::string> ProfileValue(std::string_view content, std::string_view section,
                                        std::string_view key);

// Sets `key` in `section` of `content` to `value` with its CR and LF bytes removed (surrounding
// blanks and quotes of `value` don't survive reading). An existing key keeps its line with the
// value replaced; a new key goes after the section's last entry line; a new section goes at the
// end. Every other line stays byte for byte, and an added line ends like the first line (LF in
// an empty text). Refused, with `content` unchanged, when a name can't be stored: an empty
// name, CR or LF in a name, ']' in `section`, or '=' in `key` or a key starting with '[' or ';'.
enum class ProfileEdit { Refused, Unchanged, Changed };
ProfileEdit SetProfileValue(std::string& content, std::string_view section, std::string_view key,
                            std::string_view value);

// No options file of ours comes near this; a larger one is no options file to read or rewrite.
inline constexpr long long kMaxIniBytes = 1024 * 1024;

// The bytes of the file at `path`: "" when there is no such file, nullopt when something is
// there that can't be read (a folder, no permission, more than kMaxIniBytes).
std::optional<std::string> ReadIniFile(const std::string& path);

// Makes the file at `path` hold `content`, so that it is always either the old or the new
// version. In a writable folder the new text goes to a temporary file that then replaces the
// old one (keeping its permissions); an existing writable file in a folder that can't be
// written is rewritten in place (see WriteInPlace). False, with the file untouched, when
// neither can be done (missing folder, no permission, `path` not a regular file).
bool WriteIniFile(const std::string& path, std::string_view content);

// Rewrites the existing regular file at `path` to hold `content`, without a temporary file:
// the space is reserved first, so a full disk or a size limit fails before any byte changes;
// then the bytes are written, the file cut to their length and synced. False on failure.
bool WriteInPlace(const std::string& path, std::string_view content);

// The file at `path` read, its `key` in `section`; see ProfileValue. nullopt also when the
// file can't be read.
std::optional<std::string> ReadProfileString(const std::string& path, std::string_view section,
                                             std::string_view key);

// The file at `path` read, `key` in `section` set to `value` (see SetProfileValue) and written
// back (see WriteIniFile); a missing file is created, an unchanged one is not written. False,
// with the file untouched and no temporary file left, when a name can't be stored or the file
// can't be read or written.
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);

}  // namespace tessaro
