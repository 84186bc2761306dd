/*
 * Draws cells and cursor bars straight into a frame buffer, reads cells back and scrolls the
 * picture. The fixture clears the buffer before each test, so whatever a test did not paint must
 * still be background. Placement tests compare the whole buffer with one expected rectangle, which
 * also catches stray pixels in the borders. The reading and scrolling tests mostly go through
 * cell_read, so they rely on the placement that the earlier tests pin down.
 */
#include "devices/frame_buffer_draw.h"

#include <gtest/gtest.h>

#include <memory>

namespace tolvex {
namespace {

CellBitmap filled_cell() {
    CellBitmap bitmap;
    bitmap.fill(1);
    return bitmap;
}

// A pattern with no symmetry, so a transposed or mirrored cell does not match it.
CellBitmap lopsided_cell() {
    CellBitmap bitmap{};
    // Index i is scanline i / 8, column i % 8. Index 1 gives 7 % 3 = 1, clear, while index 8 gives
    // 57 % 3 = 0, set, so swapping rows and columns shows. Index 0 is set and index 7 clear, so
    // mirroring shows too.
    for (int i = 0; i < 64; ++i) bitmap[i] = (i * 7 + i / 8) % 3 == 0 ? 1 : 0;
    return bitmap;
}

class FrameBufferDraw : public ::testing::Test {
  protected:
    std::unique_ptr<FrameBuffer> owned = std::make_unique<FrameBuffer>();
    // Bound to the buffer above, so owned must stay declared first: members are initialised in
    // order of declaration.
    FrameBuffer& fb = *owned;

    void SetUp() override { framebuffer_clear(fb); }

    // Row-major with no range check, so callers must keep x below frame_width and y below
    // frame_height.
    uint32_t pixel(int x, int y) const { return fb.pixels[y * frame_width + x]; }

    // Foreground exactly inside the rectangle (inclusive bounds), background everywhere else.
    ::testing::AssertionResult only_painted(int x0, int x1, int y0, int y1) const {
        for (int y = 0; y < frame_height; ++y)
            for (int x = 0; x < frame_width; ++x) {
                const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
                const uint32_t want = inside ? foreground_colour : background_colour;
                if (pixel(x, y) != want)
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is " << std::hex << pixel(x, y);
            }
        return ::testing::AssertionSuccess();
    }

    bool all_background() const {
        for (uint32_t p : fb.pixels)
            if (p != background_colour) return false;
        return true;
    }
};

TEST_F(FrameBufferDraw, ClearSetsTheColoursAndFillsBordersToo) {
    // Both the colours and the pixels start wrong, so the test passes only if the clear resets the
    // two of them.
    fb.colours = {1, 2};
    fb.pixels.fill(0x123456);
    framebuffer_clear(fb);
    EXPECT_EQ(fb.colours, (TerminalColours{0x202020, 0xFFFFFF}));
    EXPECT_TRUE(all_background());
}

// The numbers follow from 64 cells to a row: glyph_x = 24 + 8 * (cell % 64), glyph_y = 14 + 12 *
// (cell / 64), and bar_y is glyph_y + 8. Cell 1023 is column 63 of row 15, which gives 528, 194
// and 202.
struct CellGeometry {
    int cell;
    int glyph_x; // left column of the glyph area
    int glyph_y; // top scanline of the glyph area
    int bar_y;
};

class CellPlacement : public FrameBufferDraw, public ::testing::WithParamInterface<CellGeometry> {};

TEST_P(CellPlacement, GlyphTouchesOnlyItsEightByEightArea) {
    const CellGeometry g = GetParam();
    cell_draw(fb, filled_cell(), g.cell);
    EXPECT_TRUE(only_painted(g.glyph_x, g.glyph_x + 7, g.glyph_y, g.glyph_y + 7));
}

TEST_P(CellPlacement, BarIsSevenPixelsFromOneLeftOfTheGlyphOnTheLineBelow) {
    const CellGeometry g = GetParam();
    cursor_bar(fb, g.cell, 1);
    // For cell 0 this is x 23 to 29 on scanline 22, so the bar reaches one pixel into the left
    // border.
    EXPECT_TRUE(only_painted(g.glyph_x - 1, g.glyph_x + 5, g.bar_y, g.bar_y));
    cursor_bar(fb, g.cell, 0);
    EXPECT_TRUE(all_background());
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleLast, CellPlacement,
                         ::testing::Values(CellGeometry{0, 24, 14, 22},
                                           CellGeometry{65, 32, 26, 34},
                                           CellGeometry{1023, 528, 194, 202}));

TEST_F(FrameBufferDraw, BitmapIsRowMajorWithColumnZeroOnTheLeft) {
    CellBitmap bitmap{};
    bitmap[1] = 1;     // scanline 0, column 1
    bitmap[7 * 8] = 1; // scanline 7, column 0
    cell_draw(fb, bitmap, 0);
    EXPECT_EQ(pixel(25, 14), foreground_colour);
    EXPECT_EQ(pixel(24, 21), foreground_colour);
    EXPECT_EQ(pixel(24, 14), background_colour);
    EXPECT_EQ(pixel(25, 21), background_colour);
}

TEST_F(FrameBufferDraw, ReadGivesBackWhatWasDrawnAndIgnoresTheBar) {
    cell_draw(fb, lopsided_cell(), 517);
    // Cell 518's bar starts at x 71, under the last column of cell 517, but on scanline 118, just
    // below the glyph area of both cells.
    cursor_bar(fb, 518, 1);
    CellBitmap read;
    // Neither 0 nor 1, so an entry that cell_read failed to write would show.
    read.fill(9);
    cell_read(fb, read, 517);
    EXPECT_EQ(read, lopsided_cell());
    cell_read(fb, read, 518);
    EXPECT_EQ(read, CellBitmap{});
}

TEST_F(FrameBufferDraw, ReadCountsAnyNonBackgroundPixelAsSet) {
    fb.pixels[14 * frame_width + 24] = 0x123456;
    CellBitmap read;
    cell_read(fb, read, 0);
    EXPECT_EQ(read[0], 1);
}

class OffScreenCell : public FrameBufferDraw, public ::testing::WithParamInterface<int> {};

TEST_P(OffScreenCell, IsNeitherDrawnNorRead) {
    cell_draw(fb, filled_cell(), GetParam());
    cursor_bar(fb, GetParam(), 1);
    EXPECT_TRUE(all_background());
    // Starts filled, so the comparison below also fails if the read blanks its output instead of
    // leaving it alone.
    CellBitmap read = filled_cell();
    cell_read(fb, read, GetParam());
    EXPECT_EQ(read, filled_cell());
}

// 1024 is the first number past the 16 rows of 64 cells, 1087 the end of the row that would
// follow, and -1 covers negative numbers.
INSTANTIATE_TEST_SUITE_P(BeyondTheLastCell, OffScreenCell, ::testing::Values(1024, 1087, 5000, -1));

TEST_F(FrameBufferDraw, ScrollCopiesEachScanlineFromTwelveBelow) {
    for (int y = 0; y < frame_height; ++y)
        std::fill_n(&fb.pixels[y * frame_width], frame_width, static_cast<uint32_t>(y + 1));
    framebuffer_scroll(fb);
    for (int y = 0; y < frame_height; ++y) {
        // Scanline 12 takes the value of scanline 24, which is 25, and 203 takes that of 215, the
        // last one. The 12 scanlines above and the 12 below this range keep their own.
        const bool moved = y >= 12 && y <= 203;
        const uint32_t want = static_cast<uint32_t>(moved ? y + 13 : y + 1);
        EXPECT_EQ(pixel(0, y), want) << "scanline " << y;
        EXPECT_EQ(pixel(frame_width - 1, y), want) << "scanline " << y;
    }
}

TEST_F(FrameBufferDraw, ScrollMovesTextRowsUpAndBlanksTheLastRow) {
    // Column 5 of row 1, which one scroll brings to cell 5.
    cell_draw(fb, lopsided_cell(), 64 + 5);
    for (int cell = 960; cell < 1024; ++cell) cell_draw(fb, filled_cell(), cell);
    framebuffer_scroll(fb);
    CellBitmap read;
    cell_read(fb, read, 5);
    EXPECT_EQ(read, lopsided_cell());
    cell_read(fb, read, 64 + 5);
    EXPECT_EQ(read, CellBitmap{});
    // Cell 900 lies in row 14, where the filled last row has moved.
    cell_read(fb, read, 900);
    EXPECT_EQ(read, filled_cell());
    // The last row's glyph scanlines, 194 to 201, are filled from 206 to 213 in the bottom border,
    // so they come out blank as long as that border is background.
    for (int cell = 960; cell < 1024; ++cell) {
        cell_read(fb, read, cell);
        EXPECT_EQ(read, CellBitmap{}) << "cell " << cell;
    }
}

} // namespace
} // namespace tolvex
