#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tessaro::test {

// Gives this test process a fresh HOME and XDG folders of its own, removed at exit, so no test
// reads or writes the user's settings (Qt's file dialog remembers its last folder there) and no
// run depends on an earlier one. Call first thing in main, before any toolkit starts.
inline void IsolateFromTheUser() {
    static std::string root;
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaro-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    const struct {
        const char* variable;
        const char* folder;
    } places[] = {{"HOME", "home"},
                  {"XDG_CONFIG_HOME", "home/.config"},
                  {"XDG_CACHE_HOME", "home/.cache"},
                  {"XDG_DATA_HOME", "home/.local/share"},
                  {"XDG_STATE_HOME", "home/.local/state"},
                  {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& place : places) {
        const std::string path = root + "/" + place.folder;
        std::filesystem::create_directories(path);
        chmod(path.c_str(), 0700);
        setenv(place.variable, path.c_str(), 1);
    }
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    });
}

}  // namespace tessaro::test
