#include <cstddef>
#include <cstdint>

#include "FuzzFailure.h"
#include "properties/JpegProperty.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// A third of the mutations go to the frame header and the restart interval.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
    if (seed % 3 == 0 && size > 0) return tessaro::MutateJpegHeader(data, size, seed);
    return LLVMFuzzerMutate(data, size, maxSize);
}

// The input is the bytes of a JPEG file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessaro::FailIf("The JPEG reader's promise", tessaro::CheckJpegReader({data, size}));
    return 0;
}
