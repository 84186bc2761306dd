/*
 * Feeds valid, truncated and overlong UTF-8 to utf8_to_windows1252 and compares the bytes that
 * come out. What cannot be converted must vanish without taking the valid characters next to it
 * along.
 */
#include "support/windows1252.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

struct Conversion {
    const char* what;
    std::string utf8;
    std::string expected;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Conversion.
// It names the case in messages instead of dumping its bytes.
void PrintTo(const Conversion& c, std::ostream* os) {
    *os << c.what;
}

class Utf8ToWindows1252 : public testing::TestWithParam<Conversion> {};

TEST_P(Utf8ToWindows1252, KeepsWhatTheCodePageHoldsAndLeavesOutTheRest) {
    EXPECT_EQ(utf8_to_windows1252(GetParam().utf8), GetParam().expected);
}

// Some literals are split because a hex escape takes in all hex digits that follow: "\xC3B" would
// be one escape, not a byte and the letter B. The overlong letters all carry the bits of 0x41: C1
// 81 gives 1 * 64 + 1 = 65, so a decoder that skips the length check would put out an A.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8ToWindows1252,
    testing::Values(Conversion{"ASCII", "PRINT 1\r\n", "PRINT 1\r\n"},
                    Conversion{"Latin-1 letter", "\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
                    Conversion{"euro sign", "\xE2\x82\xAC", "\x80"},
                    Conversion{"not in the code page",
                               "\xE4\xB8\xAD"
                               "A\xF0\x9F\x98\x80",
                               "A"},
                    Conversion{"lead byte cut short",
                               "\xC3"
                               "B\xE2\x82",
                               "B"},
                    Conversion{"lone continuation bytes",
                               "\x80\xBF"
                               "C",
                               "C"},
                    // Overlong forms are malformed: they must not bring back a character,
                    // least of all a NUL that would end the text there.
                    Conversion{"overlong NUL",
                               "\xC0\x80"
                               "B",
                               "B"},
                    Conversion{"overlong letter", "\xC1\x81", ""},
                    Conversion{"overlong in three bytes",
                               "\xE0\x81\x81"
                               "D",
                               "D"},
                    Conversion{"overlong in four bytes",
                               "\xF0\x80\x81\x81"
                               "E",
                               "E"}));

} // namespace
} // namespace tolvex
