/*
 * Checks the terminal with the 8K BASIC ROM selected, where it keeps its own cursor position and
 * ignores the cursor word in RAM. Each strobed byte first moves the cursor one cell on, then draws
 * there if it is a character. The tests follow that count through control codes, the wrap at the
 * end of the screen and both blink phases.
 */
#include "terminal_fixture.h"

namespace tolvex::test {
namespace {

constexpr CellPixels blank = 0;

class Terminal8k : public TerminalTest {
  protected:
    void SetUp() override {
        TerminalTest::SetUp();
        m.settings.basic_rom = BasicRom::basic8k;
    }
};

TEST_F(Terminal8k, CountsCellsItselfAndIgnoresTheCursorWord) {
    set_cursor_word(500);
    // The step comes before the drawing, so 'A' lands in cell 100, not 99.
    m.terminal.cursor_pos = 99;
    for (char c : std::string_view("ABC")) strobe(static_cast<uint8_t>(c));
    EXPECT_EQ(pixels_of(100), glyph_of('A'));
    EXPECT_EQ(pixels_of(102), glyph_of('C'));
    EXPECT_EQ(m.terminal.cursor_pos, 102);

    cursor_blink(m);
    cursor_blink(m); // phase 0
    EXPECT_EQ(m.terminal.cursor_pos, 102);
    EXPECT_TRUE(bar_shown(102));
    EXPECT_FALSE(bar_shown(500));
    EXPECT_EQ(pixels_of(500), blank);
}

TEST_F(Terminal8k, EveryByteAdvancesControlCodesIncluded) {
    // Codes 13 and 8 use up cells 2 and 3 without drawing, and 8 does not step back.
    for (int code : {int{'A'}, 13, 8, int{'B'}}) strobe(static_cast<uint8_t>(code));
    EXPECT_EQ(pixels_of(1), glyph_of('A'));
    EXPECT_EQ(pixels_of(4), glyph_of('B'));
    EXPECT_EQ(m.terminal.cursor_pos, 4);
}

TEST_F(Terminal8k, PositionWrapsFromTheLastCellToTheFirst) {
    m.terminal.cursor_pos = 1022;
    strobe('A');
    EXPECT_EQ(m.terminal.cursor_pos, 1023);
    // 'A' was drawn in cell 1023 and the scroll moved it up a row: 1023 - 64 = 959.
    EXPECT_EQ(pixels_of(959), glyph_of('A')); // scrolled at once
    strobe('B');
    EXPECT_EQ(m.terminal.cursor_pos, 0);
    EXPECT_EQ(pixels_of(0), glyph_of('B'));
}

class Terminal8kAdvance : public Terminal8k, public ::testing::WithParamInterface<int> {};

// The cursor passes through each phase over the characters, blinking once after each.
TEST_P(Terminal8kAdvance, LeavesNoStaleBarBlankedCellOrGhost) {
    m.terminal.blink_phase = GetParam();
    for (char c : std::string_view("HELLO")) {
        strobe(static_cast<uint8_t>(c));
        // Each blink flips the phase, so the cursor leaves the letters in alternating phases.
        cursor_blink(m);
    }
    strobe(13); // moves the cursor off the 'O' onto a blank cell
    EXPECT_EQ(m.terminal.cursor_pos, 6);
    EXPECT_EQ(pixels_of(0), blank);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pixels_of(1 + i), glyph_of(static_cast<uint8_t>("HELLO"[i]))) << "cell " << 1 + i;
        EXPECT_FALSE(bar_shown(1 + i)) << "cell " << 1 + i;
    }
    EXPECT_FALSE(bar_shown(0));
    EXPECT_EQ(m.terminal.under_cursor, blank);
    EXPECT_EQ(pixels_of(6), blank);
}

INSTANTIATE_TEST_SUITE_P(BothPhases, Terminal8kAdvance, ::testing::Values(0, 1));

} // namespace
} // namespace tolvex::test
