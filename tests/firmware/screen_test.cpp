// The screen as the firmware drives it: where the next character goes after scrolling and
// CLS, the 14K firmware's cursor word, the 8K firmware following the terminal's own count.
// What both show for a line of a whole row and for back spaces and line clears is in golden
// programs (tests/programs/screen_*).
#include "harness/basic_session.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

constexpr int last_row = 960;

class Screen : public ::testing::TestWithParam<BasicRom> {
  protected:
    BasicSession s{GetParam()};
};

TEST_P(Screen, ScrollsAtTheBottomAndGoesOnAtTheLastRow) {
    s.type("CLS\nFOR I=1 TO 20:PRINT I:NEXT\n");
    const Lines rows = s.rows();
    EXPECT_EQ(rows[0], "7");
    EXPECT_EQ(rows[13], "20");
    EXPECT_EQ(rows[14], "READY");
    EXPECT_EQ(rows[15], "");
    EXPECT_EQ(s.next_cell(), last_row);
}

TEST_P(Screen, ACharacterInTheLastCellScrollsAtOnce) {
    s.type("10 FOR I=1 TO 20:PRINT:NEXT:PRINT \"" + std::string(63, '-') + "+\";\nRUN\n");
    const Lines rows = s.rows();
    // The + scrolled the screen, READY came on the new bottom row and scrolled it again.
    EXPECT_EQ(rows[13], std::string(63, '-') + "+");
    EXPECT_EQ(rows[14], "READY");
    EXPECT_EQ(rows[15], "");
    EXPECT_EQ(s.next_cell(), last_row);
}

TEST_P(Screen, ClsClearsAndStartsAtTheFirstCell) {
    s.type("PRINT 1\nCLS\n");
    EXPECT_EQ(s.text(), (Lines{"READY"}));
    EXPECT_EQ(s.next_cell(), 64);
}

INSTANTIATE_TEST_SUITE_P(Images, Screen, ::testing::Values(BasicRom::basic14k, BasicRom::basic8k),
                         [](const auto& info) {
                             return info.param == BasicRom::basic8k ? "Basic8k" : "Basic14k";
                         });

TEST(Screen14k, TheCursorWordHoldsTheCellOfEachByteAtItsStrobe) {
    BasicSession s;
    s.type("CLS\n");
    EXPECT_EQ(s.next_cell(), 64);
    s.type("PRINT 12;");
    EXPECT_EQ(s.next_cell(), 64 + 9);
    s.type("\n");
    EXPECT_EQ(s.next_cell(), 4 * 64); // echo row, "12", READY
}

TEST(Screen8k, TheFirmwareKnowsWhereTheTerminalStands) {
    BasicSession s(BasicRom::basic8k);
    s.type("CLS\nPRINT CHR$(7);CHR$(0);\"X\"\n");
    // Control codes without a meaning draw nothing, but the terminal counts them.
    EXPECT_EQ(s.rows()[2], "  X");
    const Machine& m = s.machine();
    EXPECT_EQ(m.ram[0xF0] * 256 + m.ram[0xF1], m.terminal.cursor_pos);
}

} // namespace
} // namespace tolvex
