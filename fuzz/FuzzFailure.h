#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tessaro {

// A property that does not hold ends the run the way a crash does, so that libFuzzer keeps the
// input as an artifact; `failure` is "" when the property holds.
inline void FailIf(const char* property, const std::string& failure) {
    if (failure.empty()) return;
    std::fprintf(stderr, "%s does not hold: %s\n", property, failure.c_str());
    std::abort();
}

}  // namespace tessaro
