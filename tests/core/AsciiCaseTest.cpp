/*
 * Checks both forms of LowerAscii, for one character and for a string: only the bytes A to Z
 * change, whatever the encoding of the rest.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/AsciiCase.h"

namespace tessaro {
namespace {

// The cases sit on the edges of the ranges: '@' and '[' lie just outside A to Z, '`' and '{' just
// outside a to z. The bytes from 0xC0 up are negative where char is signed.
TEST(AsciiCase, LowersOnlyTheAsciiCapitals) {
    struct Case {
        char in;
        char out;
    } cases[] = {
        {'A', 'a'},       {'M', 'm'},       {'Z', 'z'},       {'@', '@'},
        {'[', '['},       {'`', '`'},       {'a', 'a'},       {'z', 'z'},
        {'{', '{'},       {'0', '0'},       {'\0', '\0'},     {'\xC0', '\xC0'},
        {'\xC9', '\xC9'}, {'\xDE', '\xDE'}, {'\xE9', '\xE9'}, {'\xFF', '\xFF'},
    };
    // The cast makes a failure print the byte as 0 to 255 instead of a negative number.
    for (const Case& c : cases)
        EXPECT_EQ(LowerAscii(c.in), c.out) << "byte " << int(static_cast<unsigned char>(c.in));
}

// The last case passes its length of 3 explicitly, because a string built from the bare literal
// would end at the zero byte and never test what follows it.
TEST(AsciiCase, LowersEveryByteOfAStringAndKeepsItsLength) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"Tessaro.INI", "tessaro.ini"},
        {"FOTO.JPEG", "foto.jpeg"},
        {"\xC9TOILE.ICO", "\xC9toile.ico"},                  // Latin-1 capital E acute stays
        {"\xC3\x89T\xC3\x89.Ico", "\xC3\x89t\xC3\x89.ico"},  // so do the bytes of UTF-8
        {std::string("A\0B", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LowerAscii(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tessaro
