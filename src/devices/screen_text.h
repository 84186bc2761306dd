// The screen read back as text, by matching each cell's pixels against the glyphs of the
// character generator.
#pragma once

#include "state/machine.h"

#include <string>

namespace tolvex {

// Shown for a cell that matches no letter, digit or punctuation glyph (graphics, a cell
// drawn by something else).
inline constexpr char unmatched_cell = '\x7f';

// The character in `cell`: ASCII for the upper-case set, digits and punctuation, ASCII lower
// case for the lower-case glyphs, `unmatched_cell` otherwise. The cell under the cursor is
// read from the terminal's saved cell, so the blink phase never changes the answer.
char screen_cell_text(const Machine& m, int cell);

// The 16 rows of 64 characters, each row followed by '\n'.
std::string screen_text(const Machine& m);

// The screen as a person reads it: the 16 rows in UTF-8 without their trailing blanks, each
// followed by '\n', the machine's second character set as the nearest Unicode characters
// (blocks, mosaics, lines), U+FFFD for a cell that matches no glyph. What the runner prints
// and the desktop program copies.
std::string screen_text_utf8(const Machine& m);

} // namespace tolvex
