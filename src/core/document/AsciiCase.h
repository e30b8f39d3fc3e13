#pragma once

#include <string>

namespace tessaro {

// 'A'..'Z' become 'a'..'z'; every other byte stays, whatever the C locale says. INI names and
// file extensions compare without case in ASCII only.
constexpr char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `text` with each byte lowered as LowerAscii(char) does.
inline std::string LowerAscii(std::string text) {
    for (char& c : text)
        c = LowerAscii(c);
    return text;
}

}  // namespace tessaro
