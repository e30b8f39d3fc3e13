#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/AtomicWrite.h"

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

// Makes the file at `path` hold `content` through WriteWholeFile: it is always either the old
// or the new version, written in place (and journalled) where the folder cannot be written.
// False, with the file untouched, when that cannot be done (missing folder, no permission,
// `path` not a regular file, a new file in a folder that cannot be written).
bool WriteIniFile(const std::string& path, std::string_view content,
                  const SaveContext& context = {});

}  // namespace tessaro
