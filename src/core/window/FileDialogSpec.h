#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessaro {

// What a file dialog shows. `ShowFileDialog` reads every field and writes `FilterIndex` back.
struct FileDialogSpec {
    std::string Title;    // "" for the platform's own title
    std::string Filter;   // "description|pattern|description|pattern...", patterns split by ';'
    std::string DefExt;   // as written, e.g. ".ico"
    std::string InitDir;  // "" lets the platform choose
    // In: the 1-based filter pair to preselect, 0 for the first. Out: the pair selected.
    std::int16_t FilterIndex = 0;
};

struct FilterPair {
    std::string description;
    std::vector<std::string> patterns;
};

// The pairs of a "|"-separated filter text; a description without a pattern is dropped.
std::vector<FilterPair> FilterPairs(const std::string& filter);

}  // namespace tessaro
