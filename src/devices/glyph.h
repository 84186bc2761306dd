// From a character code to the pixels of its cell.
#pragma once

#include "state/frame_buffer.h"

#include <cstdint>

namespace tolvex {

// The glyph number a code shows: 64-95 and 160-191 fold down by 64, 192-223 by 128. Codes
// 128-159 and 224-255 name no glyph of the generator and give a value of 128 or more.
int glyph_number(uint8_t code);

// Fills `bitmap` with the glyph of `code`; codes without a glyph give a blank cell.
void glyph_expand(CellBitmap& bitmap, const CharacterGenerator& chargen, uint8_t code);

} // namespace tolvex
