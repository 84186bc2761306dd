/*
 * Checks the terminal as the 14K firmware drives it, with the cursor's cell taken from a word in
 * RAM at each strobe. A test sets that word, writes a code and its strobe to the video registers,
 * and compares cells, bar or whole frame with what was shown before. Where a snapshot must not
 * change, the cursor is first brought to its cell, so that any difference comes from the strobe.
 * The screen has 16 rows of 64 cells, so a cell's row is its number divided by 64.
 */
#include "terminal_fixture.h"

#include <algorithm>
#include <utility>

namespace tolvex::test {
namespace {

constexpr CellPixels blank = 0;

class VideoControlWrite : public TerminalTest, public ::testing::WithParamInterface<int> {};

TEST_P(VideoControlWrite, OnlyTheStrobeValueDrawsOrClearsTheKeyFlag) {
    // The key flag is set beforehand, because a real strobe would clear it as well as draw.
    m.io[0x07] = 0x80;
    set_cursor_word(10);
    mem_write(m, 0x8004, 'A');
    const auto before = snapshot();
    mem_write(m, 0x8005, static_cast<uint8_t>(GetParam()));
    EXPECT_TRUE(frame_is(*before));
    EXPECT_EQ(m.io[0x07], 0x80);
}

// 0x3D differs from the strobe value 0x3C in a single bit, so the whole byte has to match.
INSTANTIATE_TEST_SUITE_P(NotTheStrobe, VideoControlWrite, ::testing::Values(0x34, 0x3D, 0x00));

TEST_F(TerminalTest, CharacterLandsInTheFirmwaresCellWhateverTheCursorHeld) {
    m.terminal.cursor_pos = 700;
    set_cursor_word(100);
    strobe('A');
    EXPECT_EQ(pixels_of(100), glyph_of('A')); // row 1, column 36
    // The cursor stays on the character just drawn. It moves on when the firmware has advanced the
    // word and the terminal reads it again.
    EXPECT_EQ(m.terminal.cursor_pos, 100);
    EXPECT_EQ(pixels_of(700), blank);
}

TEST_F(TerminalTest, CursorWordIsReadWithoutTrippingTheDebuggerWatch) {
    // The watch sits on the word's first byte. Both the strobe and the blink read the word, and
    // neither may count as an access by the program.
    m.watch_address = 0x00FC;
    set_cursor_word(5);
    strobe('A');
    cursor_blink(m);
    EXPECT_EQ(m.break_state, BreakState::none);
    EXPECT_EQ(m.terminal.cursor_pos, 5);
}

class CodesAsCharacters : public TerminalTest, public ::testing::WithParamInterface<int> {};

TEST_P(CodesAsCharacters, AreDrawnAsTheirGlyph) {
    // Codes from 128 up may turn negative as char, and strobe's conversion back to uint8_t
    // restores them.
    print_at(40, std::string(1, static_cast<char>(GetParam())));
    EXPECT_EQ(pixels_of(40), glyph_of(static_cast<uint8_t>(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(ThirtyTwoTo255, CodesAsCharacters,
                         ::testing::Values(32, 65, 127, 128, 161, 193, 255));

class IgnoredControlCode : public TerminalTest, public ::testing::WithParamInterface<int> {};

TEST_P(IgnoredControlCode, ChangesNothing) {
    print_at(40, "AB");
    set_cursor_word(41);
    // Moves the cursor onto the 'B' before the snapshot, as a cursor move could itself alter the
    // frame.
    cursor_sync(m, 0);
    const auto before = snapshot();
    strobe(static_cast<uint8_t>(GetParam()));
    EXPECT_TRUE(frame_is(*before));
    EXPECT_EQ(m.terminal.cursor_pos, 41);
}

// Code 13 does nothing here because the firmware moves the word itself. Codes 8, 10, 12, 26 and 27
// do act and have their own tests.
INSTANTIATE_TEST_SUITE_P(OtherCodesBelow32, IgnoredControlCode,
                         ::testing::Values(0, 9, 11, 13, 29, 31));

TEST_F(TerminalTest, BackSpaceShowsTheCursorOneCellBeforeTheWord) {
    print_at(10, "AB");
    set_cursor_word(12);
    strobe(8);
    EXPECT_EQ(m.terminal.cursor_pos, 11);
    EXPECT_EQ(pixels_of(12), blank);
    EXPECT_TRUE(bar_shown(11));
    EXPECT_FALSE(bar_shown(12));
}

TEST_F(TerminalTest, BackSpaceAtCellZeroMovesAndDrawsNothing) {
    print_at(0, "A");
    set_cursor_word(0);
    cursor_blink(m);
    // In this phase a needless redraw of cell 0 would bring the 'A' back, so the frame comparison
    // catches it.
    cursor_blink(m); // phase 0: 'A' hidden under the bar
    const auto before = snapshot();
    strobe(8);
    EXPECT_TRUE(frame_is(*before));
    EXPECT_EQ(m.terminal.cursor_pos, 0);
}

class LeavingACell : public TerminalTest, public ::testing::WithParamInterface<int> {};

TEST_P(LeavingACell, PutsItsCharacterBackWithoutTheBar) {
    m.terminal.blink_phase = GetParam();
    print_at(10, "A");
    set_cursor_word(10);
    // Two blinks return to the starting phase, so the cell is left once with its character hidden
    // under the bar and once with it visible.
    cursor_blink(m);
    cursor_blink(m);
    print_at(11, "B");
    EXPECT_EQ(pixels_of(10), glyph_of('A'));
    EXPECT_FALSE(bar_shown(10));
    EXPECT_EQ(pixels_of(11), glyph_of('B'));
}

INSTANTIATE_TEST_SUITE_P(BothPhases, LeavingACell, ::testing::Values(0, 1));

TEST_F(TerminalTest, CharacterInTheLastCellScrollsAtOnce) {
    print_at(100, "M");
    print_at(1023, "Z");
    EXPECT_EQ(m.terminal.cursor_pos, 1023);
    // Both characters move up one row: 100 - 64 = 36 and 1023 - 64 = 959. The cursor stays in the
    // last cell, which is now blank.
    EXPECT_EQ(pixels_of(36), glyph_of('M'));
    EXPECT_EQ(pixels_of(959), glyph_of('Z'));
    EXPECT_FALSE(bar_shown(959));
    EXPECT_EQ(pixels_of(1023), blank);
    EXPECT_EQ(m.terminal.under_cursor, blank);
}

struct LineEnd {
    int code;
    int cell;
    bool scrolls;
};

class LineEndCode : public TerminalTest, public ::testing::WithParamInterface<LineEnd> {};

TEST_P(LineEndCode, ScrollsOnlyFromTheLastRow) {
    const LineEnd p = GetParam();
    print_at(100, "M");
    set_cursor_word(p.cell);
    cursor_sync(m, 0);
    const auto before = snapshot();
    strobe(static_cast<uint8_t>(p.code));
    EXPECT_EQ(m.terminal.cursor_pos, p.cell);
    if (p.scrolls) {
        EXPECT_EQ(pixels_of(36), glyph_of('M'));
        EXPECT_EQ(pixels_of(100), blank);
    } else {
        EXPECT_TRUE(frame_is(*before));
    }
}

// The last row starts at cell 15 * 64 = 960. Cell 959 ends the row above, so neither code may
// scroll from there.
INSTANTIATE_TEST_SUITE_P(LineFeedAndEscape, LineEndCode,
                         ::testing::Values(LineEnd{10, 0, false}, LineEnd{10, 959, false},
                                           LineEnd{10, 960, true}, LineEnd{27, 959, false},
                                           LineEnd{27, 1023, true}));

TEST_F(TerminalTest, FormFeedBlanksEverythingAndPresentsItOnce) {
    print_at(300, "HELLO");
    frame_update(m);
    // Painted straight into a frame that is up to date, so redrawing the text cells alone would
    // leave it behind.
    m.frame.pixels[0] = 0x123456; // a border pixel
    set_cursor_word(304);         // the cursor on the 'O'
    strobe(12);
    // ASSERT ends the test at the first wrong pixel instead of reporting each one.
    for (uint32_t p : frame_update(m).pixels) ASSERT_EQ(p, background_colour);
    EXPECT_EQ(tm.host.refreshes, 1);
    EXPECT_EQ(m.terminal.cursor_pos, 304);

    // The 'O' saved under the cursor was forgotten too, so leaving the cell leaves it blank.
    set_cursor_word(305);
    cursor_sync(m, 0);
    EXPECT_EQ(pixels_of(304), blank);
}

TEST_F(TerminalTest, LineClearBlanksExactlyTheCursorRow) {
    m.terminal.cells.fill(glyph_of('X'));
    // In phase 1 the cursor's cell shows its character and no bar, so the bar stays out of the
    // comparison.
    m.terminal.blink_phase = 1;
    set_cursor_word(5 * 64 + 10);
    cursor_sync(m, 0);
    std::array<CellPixels, screen_cells> expected = shown_cells();
    // Row 5 covers cells 320 to 383. The neighbouring rows keep their 'X', so clearing one cell
    // too many would show.
    std::fill_n(&expected[5 * 64], 64, blank);
    strobe(26);
    EXPECT_TRUE(shown_cells() == expected);
    EXPECT_EQ(m.terminal.cursor_pos, 5 * 64 + 10);
}

class CursorOption : public TerminalTest, public ::testing::WithParamInterface<int> {};

TEST_P(CursorOption, CharacterBlinksAndTheOptionGovernsOnlyTheBar) {
    m.settings.show_cursor = GetParam();
    print_at(10, "A");
    set_cursor_word(10);
    // Four blinks pass through each phase twice. The character is hidden in phase 0 even with the
    // option off, when no bar takes its place.
    for (int blink = 0; blink < 4; ++blink) {
        cursor_blink(m);
        const bool shown = m.terminal.blink_phase == 1;
        EXPECT_EQ(pixels_of(10), shown ? glyph_of('A') : blank) << "blink " << blink;
        EXPECT_EQ(bar_shown(10), !shown && GetParam() == 1) << "blink " << blink;
    }
}

INSTANTIATE_TEST_SUITE_P(OffAndOn, CursorOption, ::testing::Values(0, 1));

TEST_F(TerminalTest, ClearKeepsTheCursorAndItsPhase) {
    print_at(200, "A");
    // The blink also reads the word, which print_at left at 201. In phase 1 no bar is drawn, so
    // the whole frame can be expected blank after the clear.
    cursor_blink(m); // phase 1, the cursor moved on to 201
    terminal_clear(m);
    EXPECT_EQ(m.terminal.cursor_pos, 201);
    EXPECT_EQ(m.terminal.blink_phase, 1);
    EXPECT_EQ(m.terminal.under_cursor, blank);
    for (uint32_t p : frame_update(m).pixels) ASSERT_EQ(p, background_colour);
}

// The frame is drawn again only where the picture changed, so a still screen costs nothing.
TEST_F(TerminalTest, OnlyTheRowsThatChangedAreDrawnAgain) {
    // Brings the frame up to date, then takes the set of redrawn rows and empties it, so each call
    // reports just the changes since the last one. Bit n stands for text row n.
    const auto drawn = [this] {
        frame_update(m);
        return std::exchange(m.frame.rows_unshown, 0);
    };
    EXPECT_EQ(drawn(), all_text_rows); // cleared
    EXPECT_EQ(drawn(), 0);
    print_at(70, "AB");
    // Cells 70 and 71 are both in row 1, and cell 700 below is in row 10, as 700 / 64 = 10.
    EXPECT_EQ(drawn(), 1 << 1);
    set_cursor_word(700);
    cursor_blink(m); // the bar leaves the 'B'; phase 1 on a blank cell shows nothing
    EXPECT_EQ(drawn(), 1 << 1);
    cursor_blink(m); // the bar
    EXPECT_EQ(drawn(), 1 << 10);
    // The cursor is already in this cell, so syncing it again must not mark the row.
    cursor_sync(m, 0);
    EXPECT_EQ(drawn(), 0);
    set_cursor_word(960);
    // A line feed in the last row scrolls, which changes the content of all rows.
    strobe(10);
    EXPECT_EQ(drawn(), all_text_rows);
}

} // namespace
} // namespace tolvex::test
