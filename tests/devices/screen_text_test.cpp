/*
 * Reads the screen back as text by comparing the pixels of its cells with the glyphs, whichever
 * codes were printed. The tests print codes through the terminal fixture or change cells and
 * glyphs directly, then check the whole screen or a single cell. A cell that matches no text glyph
 * gives unmatched_cell.
 */
#include "devices/screen_text.h"

#include "terminal_fixture.h"

#include <string>

namespace tolvex::test {
namespace {

std::string blank_screen() {
    std::string screen;
    // Each row ends in a line feed, the last one too, which makes 16 * 65 = 1040 characters.
    for (int row = 0; row < 16; ++row) screen += std::string(64, ' ') + '\n';
    return screen;
}

void place(std::string& screen, int cell, std::string_view text) {
    for (char c : text) {
        // A row takes 65 characters here because of its line feed: cell 130, row 2 and column 2,
        // is at 2 * 65 + 2 = 132.
        screen[cell / 64 * 65 + cell % 64] = c;
        ++cell;
    }
}

// The codes that show `text`: lower case and '{' to '~' come from the folded range 192-223.
std::string codes_for(std::string_view text) {
    std::string codes;
    // 'a' is 97 and becomes 193, which folds to glyph 65; '~' is 126 and becomes 222.
    for (char c : text) codes += c >= 'a' ? static_cast<char>(c + 96) : c;
    return codes;
}

struct CursorPlace {
    int phase;
    int cursor; // a cell of the text or the blank cell after it
};

class ScreenTextReadBack : public TerminalTest,
                           public ::testing::WithParamInterface<CursorPlace> {};

TEST_P(ScreenTextReadBack, GivesTheTextThatWasWrittenWhereverTheCursorIs) {
    const CursorPlace p = GetParam();
    const std::string_view line1 = "HELLO, WORLD! 0123456789 @[\\]^_ \"#$%&'()*+-./:;<=>?";
    const std::string_view line2 = "Mixed Case {|}~ text";
    print_at(130, codes_for(line1));
    print_at(15 * 64, codes_for(line2));
    // Phase and position are set before cursor_sync, so the cursor is brought up to date for the
    // case under test.
    m.terminal.blink_phase = p.phase;
    set_cursor_word(p.cursor);
    cursor_sync(m, 0);

    std::string expected = blank_screen();
    place(expected, 130, line1);
    place(expected, 15 * 64, line2);
    // The expected text has no trace of the cursor, so it must not hide or alter the character it
    // stands on.
    EXPECT_EQ(screen_text(m), expected);
}

// Cell 131 is the second character of the first line. The second line is 20 characters long, so 15
// * 64 + 20 is the blank after it.
INSTANTIATE_TEST_SUITE_P(BothPhases, ScreenTextReadBack,
                         ::testing::Values(CursorPlace{0, 131}, CursorPlace{1, 131},
                                           CursorPlace{0, 15 * 64 + 20},
                                           CursorPlace{1, 15 * 64 + 20}));

struct CellText {
    int code;
    char text;
};

class CellReadsAs : public TerminalTest, public ::testing::WithParamInterface<CellText> {};

TEST_P(CellReadsAs, TheCharacterOfItsGlyph) {
    print_at(70, std::string(1, static_cast<char>(GetParam().code)));
    EXPECT_EQ(screen_cell_text(m, 70), GetParam().text);
}

// Codes 192 and 223 have glyphs, 64 and 95, but no text character. Code 128 has no glyph and draws
// an empty cell, which reads as a space.
INSTANTIATE_TEST_SUITE_P(
    GlyphSets, CellReadsAs,
    ::testing::Values(CellText{64, '@'}, CellText{95, '_'}, CellText{32, ' '}, CellText{48, '0'},
                      CellText{63, '?'}, CellText{193, 'a'}, CellText{218, 'z'}, CellText{222, '~'},
                      CellText{192, unmatched_cell}, CellText{223, unmatched_cell},
                      CellText{96, unmatched_cell}, CellText{127, unmatched_cell},
                      CellText{161, unmatched_cell}, CellText{128, ' '}));

TEST_F(TerminalTest, CellDrawnByNoGlyphIsUnmatched) {
    // A single pixel at scanline 1, column 1, set without printing.
    m.terminal.cells[300] = CellPixels{1} << 9;
    EXPECT_EQ(screen_cell_text(m, 300), unmatched_cell);
}

TEST_F(TerminalTest, TextGlyphsWinOverGraphicsThatLookTheSame) {
    CharacterGenerator& g = m.character_generator;
    // Glyphs are changed before printing so that the cells are drawn with the new shapes. 'A' is
    // glyph 1 because code 65 folds to it.
    std::copy_n(&g[1 * 8], 8, &g[100 * 8]); // glyph 100 looks like 'A'
    std::fill_n(&g[96 * 8], 8, 0);          // glyph 96 is a blank mosaic
    print_at(0, "\x64\xa0");                // codes 100 and 160
    // Two glyphs now have the same pixels, so the result depends on which is preferred: the text
    // one must win, here and for the blank.
    EXPECT_EQ(screen_cell_text(m, 0), 'A');
    EXPECT_EQ(screen_cell_text(m, 1), ' ');
}

} // namespace
} // namespace tolvex::test
