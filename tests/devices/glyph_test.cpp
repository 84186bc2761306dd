/*
 * Checks how a character code chooses its glyph and how the glyph's eight bytes become the 64 bits
 * of a cell. The code is first folded to a glyph number, and codes without a glyph give an empty
 * cell.
 */
#include "devices/glyph.h"

#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

struct Folding {
    int code;
    int glyph;
};

class CodeFolding : public ::testing::TestWithParam<Folding> {};

TEST_P(CodeFolding, CodeShowsItsGlyph) {
    const Folding f = GetParam();
    EXPECT_EQ(glyph_number(static_cast<uint8_t>(f.code)), f.glyph);

    const CharacterGenerator chargen = test::distinct_glyphs();
    // Compares pixels as well as numbers, so code_pixels must fold codes in the same way as
    // glyph_number.
    EXPECT_EQ(code_pixels(chargen, static_cast<uint8_t>(f.code)), glyph_pixels(chargen, f.glyph));
}

// Both ends of the folded ranges: 64 to 95 lose 64, 160 to 191 lose 64, and 192 to 223 lose 128.
INSTANTIATE_TEST_SUITE_P(RangeEdges, CodeFolding,
                         ::testing::Values(Folding{32, 32}, Folding{63, 63}, Folding{64, 0},
                                           Folding{65, 1}, Folding{95, 31}, Folding{96, 96},
                                           Folding{97, 97}, Folding{127, 127}, Folding{160, 96},
                                           Folding{161, 97}, Folding{191, 127}, Folding{192, 64},
                                           Folding{193, 65}, Folding{223, 95}));

class CodeWithoutGlyph : public ::testing::TestWithParam<int> {};

TEST_P(CodeWithoutGlyph, ShowsABlankCell) {
    CharacterGenerator chargen;
    // With no blank glyph in the set, a result of 0 can only mean that none was looked up.
    chargen.fill(0xFF);
    EXPECT_EQ(code_pixels(chargen, static_cast<uint8_t>(GetParam())), 0u);
}

INSTANTIATE_TEST_SUITE_P(UnfoldedHighCodes, CodeWithoutGlyph,
                         ::testing::Values(128, 159, 224, 255));

TEST(GlyphPixels, ScanlineZeroIsLowestAndItsBitZeroIsLeft) {
    CharacterGenerator chargen{};
    chargen[1 * 8 + 0] = 0x01;
    chargen[1 * 8 + 7] = 0x80;
    chargen[2 * 8 + 3] = 0x24;
    // Glyph 1 starts at byte 8. Its scanline 7 holds 0x80, bit 7, which lands on bit 7 * 8 + 7 =
    // 63.
    EXPECT_EQ(glyph_pixels(chargen, 1), CellPixels{1} | CellPixels{1} << 63);
    EXPECT_EQ(glyph_pixels(chargen, 2), CellPixels{0x24} << 24);
}

} // namespace
} // namespace tolvex
