#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// The folders of src/, lowest first: a folder may include only its own level and those below
// (src/README.md says what each holds).
const std::vector<std::string> kLevels = {
    "core/document", "core/artwork", "core/window", "core/history", "core/tools", "core/files",
    "core/settings", "core/editor",  "qt/platform", "qt/view",      "qt/dialogs", "qt/shell",
};

// Includes that run up, by file and included header. None does: the commands below `editor/`
// take the editor's parts, which live at their own levels.
const std::set<std::pair<std::string, std::string>> kStillUpward = {};

struct Include {
    std::string file;  // under src/
    int line;
    std::string header;  // as written: "document/Colour.h", or <QWidget> with its brackets
};

// The header a line includes, with its brackets when they are angle brackets; "" for a line
// that includes nothing.
std::string IncludedBy(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return "";
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return "";
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos) return "";
    const char close = line[at] == '"' ? '"' : line[at] == '<' ? '>' : '\0';
    const std::size_t end = close ? line.find(close, at + 1) : std::string::npos;
    if (end == std::string::npos) return "";
    return close == '"' ? line.substr(at + 1, end - at - 1) : line.substr(at, end - at + 1);
}

std::vector<Include> IncludesUnderSrc() {
    const fs::path src = fs::path(TESSARO_SOURCE_DIR) / "src";
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            const std::string header = IncludedBy(text);
            if (!header.empty())
                found.push_back({fs::relative(entry.path(), src).generic_string(), line, header});
        }
    }
    return found;
}

// "core/tools" for "core/tools/Tool.h"; "" for main.cpp, which joins the libraries.
std::string FolderOf(const std::string& file) {
    const auto first = file.find('/');
    if (first == std::string::npos) return "";
    const auto second = file.find('/', first + 1);
    return second == std::string::npos ? "" : file.substr(0, second);
}

// The folder an include "document/Colour.h" names, found under src/core or src/qt.
std::string FolderNamed(const std::string& header) {
    const std::string top = header.substr(0, header.find('/'));
    for (const char* library : {"core/", "qt/"})
        if (fs::is_directory(fs::path(TESSARO_SOURCE_DIR) / "src" / (library + top)))
            return library + top;
    return "";
}

int LevelOf(const std::string& folder) {
    for (std::size_t i = 0; i < kLevels.size(); ++i)
        if (kLevels[i] == folder) return static_cast<int>(i);
    return -1;
}

TEST(IncludeLevels, TheCoreIncludesNoQtAndNoFolderIncludesOneAboveIt) {
    const std::vector<Include> includes = IncludesUnderSrc();
    ASSERT_GT(includes.size(), 100u) << "the sources were not found";
    std::set<std::pair<std::string, std::string>> stillSeen;
    for (const Include& include : includes) {
        const std::string where = "src/" + include.file + ":" + std::to_string(include.line);
        const std::string folder = FolderOf(include.file);
        if (folder.empty()) continue;
        EXPECT_NE(LevelOf(folder), -1)
            << where << ": the folder " << folder << " has no level; give it one in src/README.md";
        const bool core = folder.rfind("core/", 0) == 0;
        if (include.header.front() == '<') {
            if (core) {
                EXPECT_NE(include.header.rfind("<Q", 0), 0u)
                    << where << ": the core includes Qt: " << include.header;
            }
            continue;
        }
        const std::string named = FolderNamed(include.header);
        if (named.empty()) continue;
        if (core) {
            EXPECT_EQ(named.rfind("qt/", 0), std::string::npos)
                << where << ": the core includes the Qt side: " << include.header;
        }
        if (LevelOf(named) <= LevelOf(folder)) continue;
        if (kStillUpward.count({include.file, include.header})) {
            stillSeen.insert({include.file, include.header});
            continue;
        }
        ADD_FAILURE() << where << ": " << folder << " includes " << include.header
                      << ", which lies above it in src/README.md";
    }
    for (const auto& [file, header] : kStillUpward)
        EXPECT_TRUE(stillSeen.count({file, header}))
            << "src/" << file << " no longer includes " << header << ": take it off the list";
}

}  // namespace
}  // namespace tessaro
