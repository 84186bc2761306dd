/*
 * Renders a terminal's state into a frame buffer and turns such a picture back into terminal
 * state. The FrameRender tests set fields of a VideoTerminal, call frame_render and check pixels,
 * or pass the result on to terminal_from_frame and compare the two terminals. The last test goes
 * through a whole machine instead: there rows_changed tells frame_update which text rows to draw,
 * and rows_unshown records them for the window. Both are masks with one bit per text row.
 */
#include "devices/frame_render.h"

#include "harness/test_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace tolvex {
namespace {

constexpr CellPixels filled_cell = ~CellPixels{0};

// A pattern with no symmetry, so a transposed or mirrored cell does not match it.
CellPixels lopsided_cell(int seed) {
    CellPixels pixels = 0;
    for (int i = 0; i < 64; ++i)
        if ((i * 7 + i / 8 + seed) % 3 == 0) pixels |= CellPixels{1} << i;
    return pixels;
}

class FrameRender : public ::testing::Test {
  protected:
    std::unique_ptr<VideoTerminal> shown = std::make_unique<VideoTerminal>();
    // A reference into shown, which must therefore stay declared before it; fb below depends on
    // owned in the same way.
    VideoTerminal& t = *shown;
    std::unique_ptr<FrameBuffer> owned = std::make_unique<FrameBuffer>();
    FrameBuffer& fb = *owned;

    uint32_t pixel(int x, int y) const { return fb.pixels[y * frame_width + x]; }

    // Foreground exactly inside the rectangle (inclusive bounds), background everywhere else.
    ::testing::AssertionResult only_painted(int x0, int x1, int y0, int y1) const {
        for (int y = 0; y < frame_height; ++y)
            for (int x = 0; x < frame_width; ++x) {
                const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
                // Taken from the terminal and not from the default constants, so the check still
                // holds after a test changes the colours.
                const uint32_t want = inside ? t.colours[1] : t.colours[0];
                if (pixel(x, y) != want)
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is " << std::hex << pixel(x, y);
            }
        return ::testing::AssertionSuccess();
    }
};

// Worked out independently of the renderer: cells are 8 pixels wide and 12 scanlines high, and the
// first glyph starts at (24, 14). Cell 65 is column 1 of row 1, so its glyph is at (32, 26) and
// its bar on scanline 34.
struct CellGeometry {
    int cell;
    int glyph_x; // left column of the glyph area
    int glyph_y; // top scanline of the glyph area
    int bar_y;
};

class CellPlacement : public FrameRender, public ::testing::WithParamInterface<CellGeometry> {};

TEST_P(CellPlacement, GlyphTouchesOnlyItsEightByEightArea) {
    const CellGeometry g = GetParam();
    t.cells[g.cell] = filled_cell;
    // The buffer was not cleared beforehand, so the render itself must leave background in the
    // borders and the other cells.
    frame_render(t, fb);
    EXPECT_TRUE(only_painted(g.glyph_x, g.glyph_x + 7, g.glyph_y, g.glyph_y + 7));
}

TEST_P(CellPlacement, BarIsSevenPixelsFromOneLeftOfTheGlyphOnTheLineBelow) {
    const CellGeometry g = GetParam();
    t.cursor_pos = g.cell;
    t.bar_shown = true;
    frame_render(t, fb);
    EXPECT_TRUE(only_painted(g.glyph_x - 1, g.glyph_x + 5, g.bar_y, g.bar_y));
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleLast, CellPlacement,
                         ::testing::Values(CellGeometry{0, 24, 14, 22},
                                           CellGeometry{65, 32, 26, 34},
                                           CellGeometry{1023, 528, 194, 202}));

TEST_F(FrameRender, CellPixelsAreRowMajorWithBitZeroOnTheLeft) {
    // Bits 1 and 56. With cell 0 at (24, 14) they land on (25, 14) and (24, 21).
    t.cells[0] = CellPixels{1} << 1 | CellPixels{1} << (7 * 8); // (0, 1) and (7, 0)
    frame_render(t, fb);
    EXPECT_EQ(pixel(25, 14), foreground_colour);
    EXPECT_EQ(pixel(24, 21), foreground_colour);
    EXPECT_EQ(pixel(24, 14), background_colour);
    EXPECT_EQ(pixel(25, 21), background_colour);
}

TEST_F(FrameRender, EveryPixelTakesTheTerminalsColours) {
    t.colours = {0x010203, 0x0A0B0C};
    t.cells[300] = filled_cell;
    // Old contents in neither of the two colours, so a pixel that the render skips is found,
    // borders included.
    fb.pixels.fill(0x123456);
    frame_render(t, fb);
    EXPECT_EQ(fb.colours, t.colours);
    // Cell 300 is row 4, column 44 (4 * 64 + 44), so the rectangle runs from (376, 62) to (383,
    // 69).
    EXPECT_TRUE(only_painted(24 + 8 * 44, 24 + 8 * 44 + 7, 14 + 12 * 4, 14 + 12 * 4 + 7));
}

TEST_F(FrameRender, ReadingThePictureBackGivesTheCellsBarAndColours) {
    t.colours = {0x010203, 0x0A0B0C};
    // The seeds 0, 37 and 74 leave remainders 0, 1 and 2 by 3, so the three patterns take turns
    // across the screen.
    for (int cell = 0; cell < screen_cells; cell += 37) t.cells[cell] = lopsided_cell(cell);
    t.cursor_pos = 518;
    t.bar_shown = true;
    frame_render(t, fb);

    auto read = std::make_unique<VideoTerminal>();
    // The reader needs the cursor position beforehand: it only finds out whether a bar is drawn
    // there.
    read->cursor_pos = 518;
    // Starts at zero so that the full mask expected below can only come from the read.
    read->rows_changed = 0;
    terminal_from_frame(*read, fb);
    EXPECT_TRUE(read->cells == t.cells);
    EXPECT_TRUE(read->bar_shown);
    EXPECT_EQ(read->colours, t.colours);
    EXPECT_EQ(read->rows_changed, all_text_rows);

    // Cell 519's bar would begin at x 79, while the one drawn for cell 518 ends at x 77, so the
    // two cannot be confused.
    read->cursor_pos = 519; // no bar there
    terminal_from_frame(*read, fb);
    EXPECT_FALSE(read->bar_shown);
}

TEST_F(FrameRender, ReadingCountsAnyOtherColourAsSetAndSkipsTheBorders) {
    frame_render(t, fb);
    fb.pixels[14 * frame_width + 24] = 0x123456;   // cell 0, scanline 0, column 0
    // One pixel of the seven is enough for the bar to count as shown, whatever its colour.
    fb.pixels[22 * frame_width + 29] = 0x654321;   // the last pixel of cell 0's bar
    fb.pixels[14 * frame_width + 23] = 0x123456;   // the border left of cell 0
    fb.pixels[215 * frame_width + 559] = 0xFFFFFF; // the last pixel
    auto read = std::make_unique<VideoTerminal>();
    terminal_from_frame(*read, fb);
    // Exactly bit 0: the border pixel just left of the cell must not leak into it.
    EXPECT_EQ(read->cells[0], CellPixels{1});
    EXPECT_TRUE(read->bar_shown);
    for (int cell = 1; cell < screen_cells; ++cell) ASSERT_EQ(read->cells[cell], 0u) << cell;
}

// Only the rows that changed are drawn; every row changed draws the margins too.
TEST(FrameUpdate, DrawsTheRowsThatChangedAndNotesThemForTheWindow) {
    test::TestMachine tm;
    Machine& m = *tm;
    EXPECT_EQ(frame_update(m).pixels[0], background_colour); // a new machine: every row
    // Reads the mask and clears it in one step, so the next check sees only what the second update
    // adds.
    EXPECT_EQ(std::exchange(m.frame.rows_unshown, 0), all_text_rows);

    // Marks that a redraw would wipe out. This one is at (100, 50), the first glyph scanline of
    // row 3.
    m.frame.pixels[3 * 12 * frame_width + 14 * frame_width + 100] = 1; // in row 3
    m.frame.pixels[0] = 1;                                             // the top margin
    m.terminal.cells[5 * 64] = filled_cell;
    m.terminal.rows_changed = 1 << 5;
    frame_update(m);
    EXPECT_EQ(m.terminal.rows_changed, 0);
    EXPECT_EQ(m.frame.rows_unshown, 1 << 5);
    EXPECT_EQ(m.frame.pixels[(14 + 5 * 12) * frame_width + 24], foreground_colour);
    // Both marks survive because only row 5 was redrawn.
    EXPECT_EQ(m.frame.pixels[3 * 12 * frame_width + 14 * frame_width + 100], 1u);
    EXPECT_EQ(m.frame.pixels[0], 1u);

    m.terminal.rows_changed = all_text_rows;
    frame_update(m);
    auto expected = std::make_unique<FrameBuffer>();
    frame_render(m.terminal, *expected);
    // Equal to a complete render, so the marks in row 3 and in the top margin are now gone.
    EXPECT_TRUE(m.frame.pixels == expected->pixels);
    EXPECT_EQ(m.frame.rows_unshown, all_text_rows);
}

} // namespace
} // namespace tolvex
