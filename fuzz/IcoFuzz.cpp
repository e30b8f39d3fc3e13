#include <cstddef>
#include <cstdint>

#include "FuzzFailure.h"
#include "properties/IcoProperty.h"

// The input is the bytes of an icon file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessaro::FailIf("The ICO round trip", tessaro::CheckIcoRoundTrip({data, size}));
    return 0;
}
