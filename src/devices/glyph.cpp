#include "devices/glyph.h"

namespace tolvex {

namespace {

constexpr int glyph_count = 128;

} // namespace

int glyph_number(uint8_t code) {
    if (code >= 64 && code <= 95) return code - 64;
    if (code >= 160 && code <= 191) return code - 64;
    if (code >= 192 && code <= 223) return code - 128;
    return code;
}

void glyph_expand(CellBitmap& bitmap, const CharacterGenerator& chargen, uint8_t code) {
    const int glyph = glyph_number(code);
    if (glyph >= glyph_count) {
        // 128-159 and 224-255: the generator has nothing for them, so the cell stays blank.
        bitmap.fill(0);
        return;
    }
    for (int k = 0; k < 8; ++k) {
        const uint8_t scanline = chargen[glyph * 8 + k];
        for (int j = 0; j < 8; ++j) bitmap[k * 8 + j] = (scanline >> j) & 1;
    }
}

} // namespace tolvex
