#include "devices/frame_buffer_draw.h"

#include <algorithm>

namespace tolvex {

namespace {

constexpr int text_left = 24; // x of column 0's glyph area
constexpr int text_top = 14;  // y of row 0's glyph area
constexpr int cell_width = 8;
constexpr int cell_height = 8;
constexpr int row_pitch = 12;        // 8 glyph lines, the cursor line and 3 blank lines
constexpr int bar_offset_x = -1;     // the bar starts one pixel left of the glyph
constexpr int bar_width = 7;         // glyph columns 0-5 and the pixel before them
constexpr int bar_offset_y = 8;      // the line just below the glyph
constexpr int scroll_first = 12;     // scanlines 0-11 never move
constexpr int scroll_last = 203;     // its source, 215, is the buffer's last scanline
constexpr int origin_limit = 113119; // lies between the origins of cells 1023 and 1024

// Element index of the top-left pixel of `cell`'s glyph area, or -1 for a cell off the screen.
int glyph_origin(int cell) {
    if (cell < 0) return -1;
    const int x0 = text_left + cell_width * (cell % screen_columns);
    const int y0 = text_top + row_pitch * (cell / screen_columns);
    const int origin = y0 * frame_width + x0;
    return origin > origin_limit ? -1 : origin;
}

} // namespace

void framebuffer_clear(FrameBuffer& fb) {
    fb.colours = {background_colour, foreground_colour};
    fb.pixels.fill(background_colour);
}

void cell_draw(FrameBuffer& fb, const CellBitmap& bitmap, int cell) {
    const int origin = glyph_origin(cell);
    if (origin < 0) return;
    // The colours are read once: a pixel store could otherwise change them, as far as the
    // compiler knows, and force a reload per pixel.
    const uint32_t background = fb.colours[0];
    const uint32_t foreground = fb.colours[1];
    for (int k = 0; k < cell_height; ++k) {
        uint32_t* line = &fb.pixels[origin + k * frame_width];
        for (int j = 0; j < cell_width; ++j)
            line[j] = bitmap[k * cell_width + j] != 0 ? foreground : background;
    }
}

void cell_read(const FrameBuffer& fb, CellBitmap& bitmap, int cell) {
    const int origin = glyph_origin(cell);
    if (origin < 0) return;
    const uint32_t background = fb.colours[0];
    for (int k = 0; k < cell_height; ++k) {
        const uint32_t* line = &fb.pixels[origin + k * frame_width];
        for (int j = 0; j < cell_width; ++j)
            bitmap[k * cell_width + j] = line[j] != background ? 1 : 0;
    }
}

void cursor_bar(FrameBuffer& fb, int cell, int colour) {
    const int origin = glyph_origin(cell);
    if (origin < 0) return;
    const int start = origin + bar_offset_y * frame_width + bar_offset_x;
    std::fill_n(&fb.pixels[start], bar_width, fb.colours[colour]);
}

void framebuffer_scroll(FrameBuffer& fb) {
    // Scanlines scroll_first..scroll_last take the ones a text row below, in increasing
    // order; the lines are contiguous, so that is one overlapping move upwards.
    const auto line = [&fb](int y) { return fb.pixels.begin() + y * frame_width; };
    std::copy(line(scroll_first + row_pitch), line(scroll_last + row_pitch + 1),
              line(scroll_first));
}

} // namespace tolvex
