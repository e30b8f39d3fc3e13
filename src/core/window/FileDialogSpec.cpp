/*
 * Splits a dialog's filter text into descriptions and their patterns.
 */
#include "window/FileDialogSpec.h"

namespace tessaro {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // Without a further separator `end` is npos, and substr cuts the huge count down to the
        // rest of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::vector<FilterPair> FilterPairs(const std::string& filter) {
    std::vector<FilterPair> pairs;
    if (filter.empty()) return pairs;
    const std::vector<std::string> parts = Split(filter, '|');
    // Steps over whole pairs only: "A|*.a;*.b|B" gives A with two patterns and drops B.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FilterPair pair{parts[i], {}};
        for (const std::string& pattern : Split(parts[i + 1], ';'))
            if (!pattern.empty()) pair.patterns.push_back(pattern);
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

}  // namespace tessaro
