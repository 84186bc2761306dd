/*
 * Checks how the text of a hexadecimal box becomes a number, with the width limiting how many
 * characters are looked at.
 */
#include "app/debugger/debugger_window.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tolvex {
namespace {

struct Reading {
    const char* text;
    std::size_t width;
    int value;
};

void PrintTo(const Reading& c, std::ostream* os) {
    *os << "\"" << c.text << "\" width " << c.width;
}

class HexBoxReading : public testing::TestWithParam<Reading> {};

TEST_P(HexBoxReading, ReadsAsTheBoxesDo) {
    EXPECT_EQ(read_hex_box(GetParam().text, GetParam().width), GetParam().value);
}

// Reading stops at the first character that is no hex digit: "12G4" gives 0x12. A sign, blanks and
// a 0x prefix use up width as well, so "-0x1" just fits in four. "-1" stays negative; cutting it
// to a register is left to the caller.
INSTANTIATE_TEST_SUITE_P(
    Texts, HexBoxReading,
    testing::Values(Reading{"C000", 4, 0xC000}, Reading{"c0de", 4, 0xC0DE},
                    Reading{"C00012", 4, 0xC000}, // the rest is ignored
                    Reading{"1FF", 2, 0x1F}, Reading{"", 4, 0}, Reading{"zz", 2, 0},
                    Reading{"12G4", 4, 0x12}, Reading{"  12", 4, 0x12},
                    Reading{"   12", 4, 0x1}, // blanks count in the four
                    Reading{"\t7", 2, 7}, Reading{"0x1F", 4, 0x1F}, Reading{"0X", 4, 0},
                    Reading{"0xZ", 4, 0}, Reading{"+7f", 2, 7}, Reading{"-1", 4, -1},
                    Reading{"-0x1", 4, -1}, Reading{"-", 4, 0}, Reading{"é12", 4, 0}));

} // namespace
} // namespace tolvex
