// From a character code to the pixels of its cell.
#pragma once

#include "state/frame_buffer.h"

#include <cstdint>

namespace tolvex {

inline constexpr int glyph_count = 128;

// The glyph number a code shows: 64-95 and 160-191 fold down by 64, 192-223 by 128. Codes
// 128-159 and 224-255 name no glyph of the generator and give a value of 128 or more.
int glyph_number(uint8_t code);

// The pixels of glyph `glyph`, 0-127.
CellPixels glyph_pixels(const CharacterGenerator& chargen, int glyph);

// The cell of `code`; codes without a glyph give a blank cell.
CellPixels code_pixels(const CharacterGenerator& chargen, uint8_t code);

} // namespace tolvex
