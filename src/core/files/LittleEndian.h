#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessaro {

// Appends the low 16 bits of `value`, least significant byte first, as file headers want.
inline void Put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The `count` (at most 4) bytes from offset `at`, least significant first. A read never leaves
// `bytes`: bytes past its end read as 0, so callers that must tell a short input from zeros
// check its size first.
inline std::uint32_t GetLittleEndian(std::span<const std::uint8_t> bytes, std::size_t at,
                                     std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
        value <<= 8;
        if (at < bytes.size() && i < bytes.size() - at) value |= bytes[at + i];
    }
    return value;
}

inline std::uint16_t Get16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(GetLittleEndian(bytes, at, 2));
}

inline std::uint32_t Get32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return GetLittleEndian(bytes, at, 4);
}

// The 32 bits as a two's-complement value, as signed header fields hold them.
inline std::int32_t GetSigned32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::int32_t>(Get32(bytes, at));
}

}  // namespace tessaro
