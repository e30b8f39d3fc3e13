#include "settings/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "document/AsciiCase.h"
#include "files/AtomicWrite.h"

namespace tessaro {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// One line of a text, its parts viewing the text.
struct Line {
    std::string_view text;  // without its line end
    std::string_view end;   // "\n", "\r\n", or "" for a last line without one
    std::size_t next;       // where the next line starts
};

// Where a key is, or would go, in a text.
struct Place {
    bool section = false;     // a matching section was found
    std::optional<Line> key;  // first matching entry in that section
    Line last;                // last entry line of that section before `key`, else its header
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

std::size_t FirstLine(std::string_view content) {
    return content.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// The line starting at `start`, which is below content.size().
Line LineAt(std::string_view content, std::size_t start) {
    const std::size_t lf = content.find('\n', start);
    if (lf == kNone) return {content.substr(start), content.substr(content.size()), content.size()};
    const std::size_t textEnd = lf > start && content[lf - 1] == '\r' ? lf - 1 : lf;
    return {content.substr(start, textEnd - start), content.substr(textEnd, lf + 1 - textEnd),
            lf + 1};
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

// The start of the first line from `at` (a line start) that holds more than blanks; blank lines,
// which hold nothing, are passed over a byte at a time. content.size() when there is none.
std::size_t NextFilledLine(std::string_view content, std::size_t at) {
    std::size_t start = at;
    for (; at < content.size(); ++at) {
        if (content[at] == '\n')
            start = at + 1;
        else if (!IsBlank(content[at]))
            return start;
    }
    return content.size();
}

Place Find(std::string_view content, std::string_view section, std::string_view key) {
    Place place;
    for (std::size_t at = NextFilledLine(content, FirstLine(content)); at < content.size();
         at = NextFilledLine(content, at)) {
        const Line line = LineAt(content, at);
        at = line.next;
        if (const auto name = SectionOf(line.text)) {
            if (place.section) break;
            if (SameName(*name, section)) {
                place.section = true;
                place.last = line;
            }
            continue;
        }
        if (!place.section || !IsEntryLine(line.text)) continue;
        const auto name = KeyOf(line.text);
        if (name && SameName(*name, key)) {
            place.key = line;
            break;
        }
        place.last = line;
    }
    return place;
}

bool IsStorableSection(std::string_view section) {
    return !section.empty() && section.find_first_of("]\r\n") == kNone;
}

bool IsStorableKey(std::string_view key) {
    return !key.empty() && key.find_first_of("=\r\n") == kNone && key.front() != '[' &&
           key.front() != ';';
}

}  // namespace

std::optional<std::string> ProfileValue(std::string_view content, std::string_view section,
                                        std::string_view key) {
    section = Trim(section);
    key = Trim(key);
    if (section.empty() || key.empty()) return std::nullopt;
    const Place place = Find(content, section, key);
    if (!place.key) return std::nullopt;

    const std::string_view text = place.key->text;
    std::string_view value = Trim(text.substr(text.find('=') + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

ProfileEdit SetProfileValue(std::string& content, std::string_view section, std::string_view key,
                            std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    if (!IsStorableSection(section) || !IsStorableKey(key)) return ProfileEdit::Refused;
    std::string line;
    for (const char c : value)
        if (c != '\r' && c != '\n') line += c;

    const std::string_view text = content;
    const auto offset = [&](std::string_view part) {
        return static_cast<std::size_t>(part.data() - text.data());
    };
    std::string_view eol = "\n";
    if (FirstLine(text) < text.size()) {
        const Line first = LineAt(text, FirstLine(text));
        if (!first.end.empty()) eol = first.end;
    }

    // content[from, to) becomes middle.
    std::size_t from = text.size();
    std::size_t to = text.size();
    std::string middle;
    const Place place = Find(text, section, key);
    if (place.key) {
        const std::string_view entry = place.key->text;
        std::size_t start = entry.find('=') + 1;
        while (start < entry.size() && (entry[start] == ' ' || entry[start] == '\t'))
            ++start;
        from = offset(entry) + start;
        to = offset(entry) + entry.size();
        middle = line;
    } else {
        bool unended = FirstLine(text) < text.size() && text.back() != '\n';
        if (place.section) {
            from = to = place.last.next;
            unended = place.last.end.empty();
        } else {
            middle.append("[").append(section).append("]").append(eol);
        }
        middle.append(key).append("=").append(line).append(eol);
        if (unended) middle.insert(0, eol);
    }
    if (text.substr(from, to - from) == middle) return ProfileEdit::Unchanged;
    content.replace(from, to - from, middle);
    return ProfileEdit::Changed;
}

std::optional<std::string> ReadIniFile(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::string();
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode) || info.st_size > kMaxIniBytes) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Room for the few lines the options add, so that setting them copies nothing.
    std::string content(static_cast<std::size_t>(info.st_size) + 4096, '\0');
    std::size_t size = 0;
    for (;;) {
        if (size > static_cast<std::size_t>(kMaxIniBytes)) {  // it grew since
            ::close(fd);
            return std::nullopt;
        }
        if (size == content.size()) content.resize(content.size() + 4096);
        const ssize_t got = ::read(fd, content.data() + size, content.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    ::close(fd);
    content.resize(size);
    return content;
}

bool WriteIniFile(const std::string& path, std::string_view content, const SaveContext& context) {
    return WriteWholeFile(path, content, context).empty();
}

}  // namespace tessaro
