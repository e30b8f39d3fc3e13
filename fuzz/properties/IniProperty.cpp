/*
 * Writes one value through the INI store into a file of arbitrary content and checks what the
 * write did to that file. CheckIniWrite splits the input, puts the content on disk, records the
 * value of each name pair found in it, and only then lets WRini write. Afterwards it reads the
 * file afresh: a refused write must leave the bytes alone, and an accepted one must read back and
 * leave the other pairs as they were. The helpers restate the store's rules for names and values
 * independently, so a change to those rules in the store has to be made here too.
 */
#include "properties/IniProperty.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/IniFile.h"
#include "settings/WRini.h"

namespace tessaro {
namespace {

constexpr std::size_t kValueLimit = 254;  // what LeggiINI returns at most

// The blanks the store trims around names and values.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Bytes outside A to Z pass unchanged, so accented letters match only byte for byte, whatever the
// locale.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// `text` with every byte outside printable ASCII as \xNN, in quotes.
std::string Shown(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Quotes and backslashes are escaped as well, so the shown text can't be misread: a quote
        // becomes \x22.
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            // Room for the backslash, the x, two digits and the closing zero; the unsigned byte
            // keeps the number to two digits.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out + "\"";
}

std::string ShownValue(const std::optional<std::string>& value) {
    return value ? Shown(*value) : "no value";
}

struct Fields {
    std::string section;
    std::string key;
    std::string value;
    std::string content;
};

// The first three lines become the names and the value, and the rest stays whole: "A\nB\nC\nD\nE"
// gives A, B, C and the content "D\nE". When the input runs out early, the remaining fields are
// empty.
Fields Split(std::span<const std::uint8_t> input) {
    std::string_view rest(reinterpret_cast<const char*>(input.data()), input.size());
    Fields fields;
    for (std::string* field : {&fields.section, &fields.key, &fields.value}) {
        const std::size_t end = rest.find('\n');
        *field = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    fields.content = rest;
    return fields;
}

bool CanHoldSection(std::string_view section) {
    section = Trim(section);
    // A ']' would end the name early in its "[...]" line, and a line break would cut that line in
    // two.
    return !section.empty() && section.find_first_of("]\r\n") == std::string_view::npos;
}

bool CanHoldKey(std::string_view key) {
    key = Trim(key);
    // An '=' would end the key early, and a leading '[' would turn the entry into a section line.
    return !key.empty() && key.find_first_of("=\r\n") == std::string_view::npos &&
           key.front() != '[' && key.front() != ';';
}

bool ReadsBackAsWritten(std::string_view value) {
    // A lone quote is both front and back of its value, so the length test keeps it from counting
    // as a pair.
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return value.find_first_of("\r\n") == std::string_view::npos && Trim(value) == value && !quoted;
}

// Every section and key name the file may hold an entry under: for each line with '=', the
// name of the last "[...]" line above it and the text before the '='. More pairs than the
// store reads is harmless: a pair it does not hold reads as no value before and after.
std::vector<std::pair<std::string, std::string>> NamePairs(std::string_view content) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::set<std::pair<std::string, std::string>> seen;
    std::string_view section;
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);  // a byte-order mark
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        const std::string_view line = Trim(content.substr(0, end));
        content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
        if (!line.empty() && line.front() == '[') {
            // For "[abc]" the ']' is at 4, which leaves 3 characters from position 1. Without a
            // ']' the count is huge and substr stops at the end of the line.
            section = Trim(line.substr(1, line.find(']') - 1));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::pair<std::string, std::string> pair{section, Trim(line.substr(0, equals))};
        // Only exact repeats are dropped; names that differ in letter case stay separate pairs.
        if (seen.insert(pair).second) pairs.push_back(std::move(pair));
    }
    return pairs;
}

// The file at `path` read, its `key` in `section`; nullopt also when it can't be read.
std::optional<std::string> ReadProfileString(const std::string& path, std::string_view section,
                                             std::string_view key) {
    const auto content = ReadIniFile(path);
    if (!content) return std::nullopt;
    return ProfileValue(*content, section, key);
}

// A file that can't be opened reads as empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string CheckIniWrite(std::span<const std::uint8_t> input, const std::string& folder) {
    const Fields in = Split(input);
    const std::string path = folder + "/Tessaro.ini";
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // anything reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << in.content;
    // The store itself is given the empty name below and is expected to write under "Option".
    const std::string section = in.section.empty() ? "Option" : in.section;
    const std::string what = "section " + Shown(section) + ", key " + Shown(in.key) + ", value " +
                             Shown(in.value) + ": ";

    const auto pairs = NamePairs(in.content);
    // Filled before the write, one value per pair in the same order, so that index i matches in
    // the last loop.
    std::vector<std::optional<std::string>> before;
    for (const auto& [s, k] : pairs)
        before.push_back(ReadProfileString(path, s, k));

    WRini ini(folder, folder);
    if (ini.IniPath() != path) return "the store chose " + ini.IniPath() + " over " + path;
    ini.Sezione = in.section;
    // A zero from ScriviINI skips the save; either failure counts as a refusal.
    const bool written = ini.ScriviINI(in.key, in.value) != 0 && ini.save();
    const bool holdable = CanHoldSection(section) && CanHoldKey(in.key);
    if (!written) {
        if (holdable) return what + "the store refused a write it can hold";
        if (ReadFile(path) != in.content) return what + "a refused write changed the file";
        return "";
    }
    if (!holdable) return what + "the store took a name it cannot hold";

    if (ReadsBackAsWritten(in.value)) {
        // Read from the file first, past the store object, so a value held only in memory would
        // not pass.
        const auto read = ReadProfileString(path, section, in.key);
        if (read != in.value) return what + "reads back as " + ShownValue(read);
        const std::string viaStore = ini.LeggiINI(in.key, "");
        // A value of 300 characters must come back as its first 254.
        if (viaStore != in.value.substr(0, kValueLimit))
            return what + "LeggiINI gives " + Shown(viaStore);
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [s, k] = pairs[i];
        // The pair just written may change, in whatever letter case the file spells it.
        if (SameName(s, section) && SameName(k, in.key)) continue;
        const auto after = ReadProfileString(path, s, k);
        if (after != before[i])
            return what + "section " + Shown(s) + ", key " + Shown(k) + " was " +
                   ShownValue(before[i]) + " and is now " + ShownValue(after);
    }
    return "";
}

}  // namespace tessaro
