#include "devices/glyph.h"

#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

CellBitmap bitmap_of_glyph(const CharacterGenerator& chargen, int glyph) {
    CellBitmap bitmap;
    for (int i = 0; i < 64; ++i) bitmap[i] = (chargen[glyph * 8 + i / 8] >> (i % 8)) & 1;
    return bitmap;
}

struct Folding {
    int code;
    int glyph;
};

class CodeFolding : public ::testing::TestWithParam<Folding> {};

TEST_P(CodeFolding, CodeShowsItsGlyph) {
    const Folding f = GetParam();
    EXPECT_EQ(glyph_number(static_cast<uint8_t>(f.code)), f.glyph);

    const CharacterGenerator chargen = test::distinct_glyphs();
    CellBitmap drawn;
    glyph_expand(drawn, chargen, static_cast<uint8_t>(f.code));
    EXPECT_EQ(drawn, bitmap_of_glyph(chargen, f.glyph));
}

INSTANTIATE_TEST_SUITE_P(RangeEdges, CodeFolding,
                         ::testing::Values(Folding{32, 32}, Folding{63, 63}, Folding{64, 0},
                                           Folding{65, 1}, Folding{95, 31}, Folding{96, 96},
                                           Folding{97, 97}, Folding{127, 127}, Folding{160, 96},
                                           Folding{161, 97}, Folding{191, 127}, Folding{192, 64},
                                           Folding{193, 65}, Folding{223, 95}));

class CodeWithoutGlyph : public ::testing::TestWithParam<int> {};

TEST_P(CodeWithoutGlyph, ShowsABlankCell) {
    CharacterGenerator chargen;
    chargen.fill(0xFF);
    CellBitmap drawn;
    drawn.fill(1);
    glyph_expand(drawn, chargen, static_cast<uint8_t>(GetParam()));
    EXPECT_EQ(drawn, CellBitmap{});
}

INSTANTIATE_TEST_SUITE_P(UnfoldedHighCodes, CodeWithoutGlyph,
                         ::testing::Values(128, 159, 224, 255));

TEST(GlyphExpand, ScanlineZeroIsTopAndBitZeroIsLeft) {
    CharacterGenerator chargen{};
    chargen[1 * 8 + 0] = 0x01;
    chargen[1 * 8 + 7] = 0x80;
    CellBitmap drawn;
    glyph_expand(drawn, chargen, 65);
    CellBitmap wanted{};
    wanted[0] = 1;
    wanted[63] = 1;
    EXPECT_EQ(drawn, wanted);
}

} // namespace
} // namespace tolvex
