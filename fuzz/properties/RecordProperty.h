#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tessaro {

// Reads `record` as a recovery record of the machine its header names. It is refused, or it
// reads back exactly: the work it gives, put into a document and a history, written whole and
// read again, is the same work. "" when that holds, else what failed.
std::string CheckRecordReadBack(std::span<const std::uint8_t> record);

}  // namespace tessaro
