/*
 * Gives a test its own folder on disk, with small helpers to look at, read and write files. The
 * folder lives as long as the `TempFolder` object. Two objects in one test share the same path, so
 * the second would wipe the first.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tessaro::test {

// A fresh folder named after the running test, removed at the end.
struct TempFolder {
    TempFolder() {
        // GoogleTest returns null here outside a running test, so the object must be made inside
        // one.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               (std::string("tessaro-") + info->test_suite_name() + "-" + info->name() + "-" +
                std::to_string(getpid()));
        // Clears what an earlier run with the same process id may have left.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }

    std::string file(const std::string& name) const { return (path / name).string(); }
    std::size_t entries() const {
        // Counts direct entries only, not those in subfolders.
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(path), {}));
    }

    std::filesystem::path path;
};

inline bool Exist(const std::string& file) {
    return std::filesystem::exists(file);
}

inline std::string ReadAll(const std::string& file) {
    // A missing file reads as an empty string; use `Exist` to tell the two apart.
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

inline void WriteAll(const std::string& file, const std::string& content) {
    // The temporary stream closes at the end of the statement, so the content is written out on
    // return.
    std::ofstream(file, std::ios::binary) << content;
}

}  // namespace tessaro::test
