#include "devices/screen_text.h"

#include "devices/glyph.h"

#include <array>
#include <cstdint>

namespace tolvex {

namespace {

constexpr char no_text = 0;

// The character a glyph stands for; the full block, glyph 95 and the graphics stand for none.
constexpr char glyph_text(int glyph) {
    if (glyph < 32) return static_cast<char>(glyph + 64); // '@', 'A'-'Z', '[', '\', ']', '^', '_'
    if (glyph < 64) return static_cast<char>(glyph);      // space, punctuation, digits
    if (glyph >= 65 && glyph <= 94) return static_cast<char>(glyph + 32); // 'a'-'z', '{'-'~'
    return no_text;
}

constexpr int count_text_glyphs() {
    int n = 0;
    for (int g = 0; g < glyph_count; ++g)
        if (glyph_text(g) != no_text) ++n;
    return n;
}

constexpr int text_glyph_count = count_text_glyphs();

// The cursor cell shows the blink phase; its saved copy does not.
CellPixels cell_pixels(const Machine& m, int cell) {
    const VideoTerminal& t = m.terminal;
    return cell == t.cursor_pos ? t.under_cursor : t.cells[cell];
}

struct TextGlyph {
    CellPixels pixels;
    char text;
};

// In glyph order, so where two glyphs look alike the upper-case set wins over punctuation and
// punctuation over lower case.
using TextGlyphs = std::array<TextGlyph, text_glyph_count>;

TextGlyphs text_glyphs(const CharacterGenerator& chargen) {
    TextGlyphs glyphs{};
    int n = 0;
    for (int g = 0; g < glyph_count; ++g) {
        const char text = glyph_text(g);
        if (text == no_text) continue;
        glyphs[n++] = {glyph_pixels(chargen, g), text};
    }
    return glyphs;
}

char cell_text(const Machine& m, const TextGlyphs& glyphs, int cell) {
    const CellPixels pixels = cell_pixels(m, cell);
    // Checked first, so a blank mosaic glyph never hides the space.
    if (pixels == 0) return ' ';
    for (const TextGlyph& g : glyphs)
        if (g.pixels == pixels) return g.text;
    return unmatched_cell;
}

// Every glyph as text: ASCII for the character sets, the nearest Unicode for the graphics.
constexpr const char* glyph_utf8[glyph_count - 64] = {
    "█",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "{",
    "|",
    "}",
    "~",
    "▒",
    // the mosaics, bit 0 top left, bit 1 top right, bit 2 bottom left, bit 3 bottom right
    " ",
    "▘",
    "▝",
    "▀",
    "▖",
    "▌",
    "▞",
    "▛",
    "▗",
    "▚",
    "▐",
    "▜",
    "▄",
    "▙",
    "▟",
    "█",
    // lines, then the three signs of the designer's choice
    "─",
    "│",
    "┌",
    "┐",
    "└",
    "┘",
    "├",
    "┤",
    "┬",
    "┴",
    "┼",
    "╱",
    "╲",
    "•",
    "○",
    "◆",
};

using AllGlyphs = std::array<CellPixels, glyph_count>;

AllGlyphs all_glyphs(const CharacterGenerator& chargen) {
    AllGlyphs glyphs{};
    for (int g = 0; g < glyph_count; ++g) glyphs[g] = glyph_pixels(chargen, g);
    return glyphs;
}

std::string cell_utf8(const Machine& m, const AllGlyphs& glyphs, int cell) {
    const CellPixels pixels = cell_pixels(m, cell);
    if (pixels == 0) return " ";
    for (int g = 0; g < glyph_count; ++g) {
        if (glyphs[g] != pixels) continue;
        if (g < 64)
            return std::string(1, g < 32 ? static_cast<char>(g + 64) : static_cast<char>(g));
        return glyph_utf8[g - 64];
    }
    return "\xEF\xBF\xBD"; // U+FFFD
}

} // namespace

std::string screen_text_utf8(const Machine& m) {
    const AllGlyphs glyphs = all_glyphs(m.character_generator);
    std::string text;
    for (int row = 0; row < screen_rows; ++row) {
        std::string line;
        for (int column = 0; column < screen_columns; ++column)
            line += cell_utf8(m, glyphs, row * screen_columns + column);
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + '\n';
    }
    return text;
}

char screen_cell_text(const Machine& m, int cell) {
    return cell_text(m, text_glyphs(m.character_generator), cell);
}

std::string screen_text(const Machine& m) {
    const TextGlyphs glyphs = text_glyphs(m.character_generator);
    std::string text;
    text.reserve(screen_cells + screen_rows);
    for (int row = 0; row < screen_rows; ++row) {
        for (int column = 0; column < screen_columns; ++column)
            text += cell_text(m, glyphs, row * screen_columns + column);
        text += '\n';
    }
    return text;
}

} // namespace tolvex
