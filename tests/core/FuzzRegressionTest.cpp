/*
 * Runs stored input files through the property checks, which return an empty string when the
 * property holds and a description otherwise. InputsOf gathers a target's seeds, its past failures
 * and extra fixture folders, and each test feeds the bytes of those files to one check. Folders
 * are found under TESSARO_SOURCE_DIR, so the source tree must be present at run time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/TempFolder.h"
#include "properties/IcoProperty.h"
#include "properties/IniProperty.h"
#include "properties/ReaderProperty.h"
#include "properties/RecordProperty.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// The files of a folder of the source tree, by name; none when the folder does not exist.
std::vector<fs::path> FilesIn(const std::string& folder) {
    std::vector<fs::path> files;
    const fs::path path = fs::path(TESSARO_SOURCE_DIR) / folder;
    // A missing folder counts as empty, so a target needs no regressions folder until it has a
    // failure to keep.
    if (!fs::is_directory(path)) return files;
    for (const auto& entry : fs::directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting makes runs and their failure messages
    // repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that can't be opened yields no bytes, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The seeds of a fuzz target, every input that ever made it fail, and `more`.
std::vector<fs::path> InputsOf(const std::string& target, std::vector<std::string> more = {}) {
    std::vector<fs::path> files = FilesIn("fuzz/corpus/" + target);
    // Checked before the other folders are added: without seeds a loop over the inputs could pass
    // while testing little or nothing.
    EXPECT_FALSE(files.empty()) << "no seeds in fuzz/corpus/" << target;
    more.push_back("fuzz/regressions/" + target);
    for (const std::string& folder : more) {
        const auto found = FilesIn(folder);
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

TEST(FuzzRegression, IconsDecodeAndReEncodeToTheSamePixels) {
    for (const auto& file : InputsOf("ico", {"tests/fixtures/ico", "tests/fixtures/pictures"}))
        EXPECT_EQ(CheckIcoRoundTrip(Bytes(file)), "") << file;
}

TEST(FuzzRegression, AnIniWriteReadsBackAndLeavesEveryOtherKey) {
    // One folder serves all the inputs in turn.
    const test::TempFolder folder;
    for (const auto& file : InputsOf("ini"))
        EXPECT_EQ(CheckIniWrite(Bytes(file), folder.path.string()), "") << file;
}

// The BMP and GIF readers' promise on every fixture and seed of their kinds.
TEST(FuzzRegression, TheBmpAndGifReadersRefuseOrGiveSanePictures) {
    // The loader's corpus is shared with the GIF check below, so the extension picks the files.
    // The comparison is case-sensitive.
    for (const auto& file : InputsOf("bmp", {"tests/fixtures/bmp", "fuzz/corpus/loader"}))
        if (file.extension() == ".bmp") {
            EXPECT_EQ(CheckBmpReader(Bytes(file)), "") << file;
        }
    for (const auto& file : InputsOf("gif", {"tests/fixtures/pictures", "fuzz/corpus/loader"}))
        if (file.extension() == ".gif") {
            EXPECT_EQ(CheckGifReader(Bytes(file)), "") << file;
        }
}

TEST(FuzzRegression, ARecordReadsBackExactlyOrIsRefused) {
    for (const auto& file : InputsOf("record"))
        EXPECT_EQ(CheckRecordReadBack(Bytes(file)), "") << file;
}

}  // namespace
}  // namespace tessaro
