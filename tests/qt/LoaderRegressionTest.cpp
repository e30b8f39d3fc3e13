#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "properties/JpegProperty.h"
#include "properties/LoaderProperty.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// The files of the folders of the source tree, by folder and name.
std::vector<fs::path> FilesIn(const std::vector<std::string>& folders) {
    std::vector<fs::path> files;
    for (const std::string& folder : folders) {
        const fs::path path = fs::path(TESSARO_SOURCE_DIR) / folder;
        if (!fs::is_directory(path)) continue;
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(path))
            if (entry.is_regular_file()) found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

// The loader target's seeds, every input that ever made it fail, and the picture fixtures.
TEST(LoaderRegression, EveryInputGivesAnErrorOrASanePicture) {
    const auto seeds = FilesIn({"fuzz/corpus/loader"});
    ASSERT_FALSE(seeds.empty()) << "no seeds in fuzz/corpus/loader";
    for (const auto& file :
         FilesIn({"fuzz/corpus/loader", "fuzz/regressions/loader", "fuzz/corpus/ico",
                  "tests/fixtures/pictures", "tests/fixtures/bmp", "tests/fixtures/ico"}))
        EXPECT_EQ(CheckPictureFile(file.string()), "") << file;
}

// The JPEG target's seeds and inputs, and every JPEG among the loader's and the fixtures.
TEST(LoaderRegression, EveryJpegIsRefusedOrDecodesSanelyForEveryUse) {
    for (const auto& file :
         FilesIn({"fuzz/corpus/jpeg", "fuzz/regressions/jpeg", "fuzz/corpus/loader",
                  "fuzz/regressions/loader", "tests/fixtures/pictures"})) {
        if (file.extension() != ".jpg" && file.extension() != ".jpeg") continue;
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(CheckJpegReader(bytes), "") << file;
    }
}

}  // namespace
}  // namespace tessaro
