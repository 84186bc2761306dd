/*
 * Checks the conversion between Windows-1252 and UTF-8, in both directions where a character
 * exists on both sides, and one way where something has to be replaced or left out.
 */
#include "support/windows1252.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

struct CodePageCase {
    std::string bytes;
    std::string utf8;
};

class Windows1252 : public testing::TestWithParam<CodePageCase> {};

TEST_P(Windows1252, ConvertsBothWays) {
    EXPECT_EQ(windows1252_to_utf8(GetParam().bytes), GetParam().utf8);
    EXPECT_EQ(utf8_to_windows1252(GetParam().utf8), GetParam().bytes);
}

// Bytes 0x80 to 0x9F differ from Latin-1: 0x9F is U+0178, hence C5 B8, while 0xFF keeps its value
// as U+00FF, hence C3 BF.
INSTANTIATE_TEST_SUITE_P(Characters, Windows1252,
                         testing::Values(CodePageCase{"HELLO\r", "HELLO\r"},
                                         CodePageCase{"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},
                                         CodePageCase{"\x80", "\xE2\x82\xAC"},
                                         CodePageCase{"\x9F\xFF", "\xC5\xB8\xC3\xBF"},
                                         CodePageCase{"\xA0", "\xC2\xA0"}));

// These five bytes have no character in the code page, so they cannot make the round trip and are
// tested one way only.
TEST(Windows1252, BytesWithoutACharacterShowAsTheReplacementCharacter) {
    const std::string replacement = "\xEF\xBF\xBD";
    std::string expected = "A";
    for (int i = 0; i < 5; ++i) expected += replacement;
    EXPECT_EQ(windows1252_to_utf8("A\x81\x8D\x8F\x90\x9D"), expected);
}

TEST(Windows1252, CharactersOutsideTheCodePageAndMalformedSequencesAreLeftOut) {
    EXPECT_EQ(utf8_to_windows1252("a\xE2\x98\x83z"), "az"); // a snowman
    EXPECT_EQ(utf8_to_windows1252("a\xC3z"), "az");         // a sequence cut short
}

} // namespace
} // namespace tolvex
