#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzFailure.h"
#include "properties/ReaderProperty.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// A third of the mutations go to the header fields the reader checks first.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
    if (seed % 3 == 0 && size > 0) return tessaro::MutateBmpHeader(data, size, maxSize, seed);
    return LLVMFuzzerMutate(data, size, maxSize);
}

// The input is the bytes of a BMP file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessaro::FailIf("The BMP reader's promise", tessaro::CheckBmpReader({data, size}));
    return 0;
}
