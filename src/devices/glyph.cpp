#include "devices/glyph.h"

namespace tolvex {

int glyph_number(uint8_t code) {
    if (code >= 64 && code <= 95) return code - 64;
    if (code >= 160 && code <= 191) return code - 64;
    if (code >= 192 && code <= 223) return code - 128;
    return code;
}

CellPixels glyph_pixels(const CharacterGenerator& chargen, int glyph) {
    CellPixels pixels = 0;
    for (int k = 0; k < 8; ++k) pixels |= CellPixels{chargen[glyph * 8 + k]} << (8 * k);
    return pixels;
}

CellPixels code_pixels(const CharacterGenerator& chargen, uint8_t code) {
    const int glyph = glyph_number(code);
    // 128-159 and 224-255: the generator has nothing for them, so the cell stays blank.
    return glyph < glyph_count ? glyph_pixels(chargen, glyph) : 0;
}

} // namespace tolvex
