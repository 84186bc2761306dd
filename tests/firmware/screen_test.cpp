// The screen as the firmware drives it: the 14K firmware's cursor word, the 8K firmware
// following the terminal's own count, and what both show for new lines, scrolling and the
// control codes that PRINT CHR$ sends.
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

TEST_P(Screen, ALineOfExactlyARowLeavesAnEmptyRowOnANewLine) {
    s.type("CLS\nPRINT \"" + std::string(64, '=') + "\"\n");
    EXPECT_EQ(s.text(), (Lines{"READY", "PRINT \"" + std::string(57, '='),
                               std::string(7, '=') + "\"", std::string(64, '='), "", "READY"}));
}

TEST_P(Screen, ClsClearsAndStartsAtTheFirstCell) {
    s.type("PRINT 1\nCLS\n");
    EXPECT_EQ(s.text(), (Lines{"READY"}));
    EXPECT_EQ(s.next_cell(), 64);
}

TEST_P(Screen, BackSpaceAndLineClearMoveTheNextCharacter) {
    s.type("CLS\nPRINT \"ABC\";CHR$(8);\"Z\"\n");
    EXPECT_EQ(s.rows()[2], "ABZ");
    s.type("PRINT \"GONE\";CHR$(26);\"NEW\"\n");
    EXPECT_EQ(s.rows()[5], "NEW");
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

TEST(Screen8k, ANewLineBlanksTheRestOfTheRow) {
    // Back spaces leave "DEF" behind the next character; the blanks of the new line clear it.
    BasicSession s(BasicRom::basic8k);
    s.type("CLS\nPRINT \"ABCDEF\";CHR$(8);CHR$(8);CHR$(8)\n");
    EXPECT_EQ(s.rows()[2], "ABC");
    BasicSession fourteen;
    fourteen.type("CLS\nPRINT \"ABCDEF\";CHR$(8);CHR$(8);CHR$(8)\n");
    EXPECT_EQ(fourteen.rows()[2], "ABCDEF");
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
