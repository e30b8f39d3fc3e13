#include "settings/IniFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "document/AsciiCase.h"
#include "files/AtomicWrite.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kNone = std::string_view::npos;

// One line of a file, both parts viewing the file's text.
struct Line {
    std::string_view text;  // without its line end
    std::string_view end;   // "\n", "\r\n", or "" for a last line without one
};

// Where a key is, or would go, in a file: line indexes, kNone when absent.
struct Place {
    std::size_t section = kNone;  // header of the first matching section
    std::size_t key = kNone;      // first matching entry in that section
    std::size_t last = kNone;     // last entry line of that section before `key`, else its header
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// A UTF-8 byte-order mark before the first line belongs to no line and stays where it is.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::vector<Line> SplitLines(std::string_view content) {
    std::vector<Line> lines;
    if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
    while (!content.empty()) {
        const std::size_t lf = content.find('\n');
        if (lf == kNone) {
            lines.push_back({content, {}});
            break;
        }
        const std::size_t textEnd = lf > 0 && content[lf - 1] == '\r' ? lf - 1 : lf;
        lines.push_back({content.substr(0, textEnd), content.substr(textEnd, lf + 1 - textEnd)});
        content.remove_prefix(lf + 1);
    }
    return lines;
}

// The name a "[name]" line opens (up to ']' or the line's end); nullopt for other lines.
std::optional<std::string_view> SectionOf(std::string_view text) {
    text = Trim(text);
    if (text.empty() || text.front() != '[') return std::nullopt;
    text.remove_prefix(1);
    return Trim(text.substr(0, text.find(']')));
}

// True for lines that belong to the entries of their section: not blank, not a comment.
// Called only for lines that open no section.
bool IsEntryLine(std::string_view text) {
    text = Trim(text);
    return !text.empty() && text.front() != ';';
}

// The key of an entry line; nullopt when the line has no '='.
std::optional<std::string_view> KeyOf(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == kNone) return std::nullopt;
    return Trim(text.substr(0, equals));
}

Place Find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Place place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view text = lines[i].text;
        if (const auto name = SectionOf(text)) {
            if (place.section != kNone) break;
            if (SameName(*name, section)) place.section = place.last = i;
            continue;
        }
        if (place.section == kNone || !IsEntryLine(text)) continue;
        const auto name = KeyOf(text);
        if (name && SameName(*name, key)) {
            place.key = i;
            break;
        }
        place.last = i;
    }
    return place;
}

// The whole file; nullopt unless `path` is a readable regular file.
std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return content;
}

bool IsStorableSection(std::string_view section) {
    return !section.empty() && section.find_first_of("]\r\n") == kNone;
}

bool IsStorableKey(std::string_view key) {
    return !key.empty() && key.find_first_of("=\r\n") == kNone && key.front() != '[' &&
           key.front() != ';';
}

// `content` with `key` in `section` set to `value`; see WriteProfileString.
std::string Updated(std::string_view content, std::string_view section, std::string_view key,
                    std::string_view value) {
    const std::vector<Line> lines = SplitLines(content);
    std::string_view eol = "\n";
    if (!lines.empty() && !lines.front().end.empty()) eol = lines.front().end;
    const auto offset = [&](std::string_view part) {
        return static_cast<std::size_t>(part.data() - content.data());
    };

    // The result is content[0, from) + middle + content[to, end).
    std::size_t from = content.size();
    std::size_t to = content.size();
    std::string middle;
    const Place place = Find(lines, section, key);
    if (place.key != kNone) {
        const std::string_view text = lines[place.key].text;
        std::size_t start = text.find('=') + 1;
        while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
            ++start;
        from = offset(text) + start;
        to = offset(text) + text.size();
        middle = value;
    } else {
        const Line* before = lines.empty() ? nullptr : &lines.back();
        if (place.section != kNone) {
            before = &lines[place.last];
        } else {
            middle.append("[").append(section).append("]").append(eol);
        }
        middle.append(key).append("=").append(value).append(eol);
        if (before) {
            if (before->end.empty()) middle.insert(0, eol);
            from = to = offset(before->text) + before->text.size() + before->end.size();
        }
    }
    std::string result;
    result.reserve(content.size() + middle.size());
    result.append(content.substr(0, from)).append(middle).append(content.substr(to));
    return result;
}

}  // namespace

std::optional<std::string> ReadProfileString(const std::string& path, std::string_view section,
                                             std::string_view key) {
    section = Trim(section);
    key = Trim(key);
    if (section.empty() || key.empty()) return std::nullopt;
    const auto content = ReadWholeFile(path);
    if (!content) return std::nullopt;
    const std::vector<Line> lines = SplitLines(*content);
    const Place place = Find(lines, section, key);
    if (place.key == kNone) return std::nullopt;

    const std::string_view text = lines[place.key].text;
    std::string_view value = Trim(text.substr(text.find('=') + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    if (!IsStorableSection(section) || !IsStorableKey(key)) return false;
    std::string line;
    for (const char c : value)
        if (c != '\r' && c != '\n') line += c;

    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    std::string content;
    if (status.type() == fs::file_type::regular) {
        auto old = ReadWholeFile(path);
        if (!old) return false;
        content = std::move(*old);
    } else if (status.type() != fs::file_type::not_found) {
        return false;
    }

    const std::string updated = Updated(content, section, key, line);
    if (status.type() == fs::file_type::regular && updated == content) return true;
    return WriteWholeFile(path, updated).empty();
}

}  // namespace tessaro
