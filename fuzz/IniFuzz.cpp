#include <cstddef>
#include <cstdint>

#include "FuzzFailure.h"
#include "FuzzFolder.h"
#include "properties/IniProperty.h"

// The input is a section, a key and a value, each ended by a line feed, then the INI file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessaro::FailIf("The INI write", tessaro::CheckIniWrite({data, size}, tessaro::FuzzFolder()));
    return 0;
}
