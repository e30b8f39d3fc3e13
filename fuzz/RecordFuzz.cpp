#include <cstddef>
#include <cstdint>

#include "FuzzFailure.h"
#include "properties/RecordProperty.h"

// The input is the bytes of a recovery record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessaro::FailIf("The record read-back", tessaro::CheckRecordReadBack({data, size}));
    return 0;
}
