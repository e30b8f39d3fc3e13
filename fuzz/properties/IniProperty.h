#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tessaro {

// One write to the INI store: `input` is the section, the key and the value, each ended by a
// line feed, then the bytes of the file as it was (a missing field is empty). The file is
// written as Tessaro.ini into `folder`, and the key is set and saved through WRini. What must
// hold:
// - a section and a key the store can hold (see SetProfileValue) are written, and a
//   refused write leaves the file as it was;
// - a value that reads back as written (no line break, no blank at either end, no pair of
//   surrounding double quotes) reads back whole, and LeggiINI gives its first 254 characters;
// - every other section and key reads as before.
// "" when all that holds, else what failed.
std::string CheckIniWrite(std::span<const std::uint8_t> input, const std::string& folder);

}  // namespace tessaro
