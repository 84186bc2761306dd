#include "devices/frame_render.h"

#include <algorithm>
#include <utility>

namespace tolvex {

namespace {

constexpr int text_left = 24; // x of column 0's glyph area
constexpr int text_top = 14;  // y of row 0's glyph area
constexpr int cell_width = 8;
constexpr int cell_height = 8;
constexpr int row_pitch = 12;    // 8 glyph lines, the cursor line and 3 blank lines
constexpr int bar_offset_x = -1; // the bar starts one pixel left of the glyph
constexpr int bar_width = 7;     // glyph columns 0-5 and the pixel before them
constexpr int bar_offset_y = 8;  // the line just below the glyph
constexpr int text_bottom = text_top + screen_rows * row_pitch; // the first line below the text

// The 8 pixels of every scanline byte in the two colours, bit 0 leftmost: a cell's line is
// one lookup rather than 8 bit tests.
using ScanlinePixels = std::array<std::array<uint32_t, cell_width>, 256>;

ScanlinePixels scanline_pixels(const TerminalColours& colours) {
    ScanlinePixels table;
    for (int byte = 0; byte < 256; ++byte)
        for (int j = 0; j < cell_width; ++j) table[byte][j] = colours[(byte >> j) & 1];
    return table;
}

uint32_t* line(FrameBuffer& frame, int y) {
    return frame.pixels.data() + y * frame_width;
}

// Element index of the top-left pixel of `cell`'s glyph area.
int glyph_origin(int cell) {
    const int x0 = text_left + cell_width * (cell % screen_columns);
    const int y0 = text_top + row_pitch * (cell / screen_columns);
    return y0 * frame_width + x0;
}

int bar_origin(int cell) {
    return glyph_origin(cell) + bar_offset_y * frame_width + bar_offset_x;
}

// The row's 12 lines across the whole width, borders included.
void draw_row(FrameBuffer& frame, const VideoTerminal& t, const ScanlinePixels& scanlines,
              int row) {
    const uint32_t background = t.colours[0];
    const int top = row_scanlines(row).first;
    const CellPixels* cells = &t.cells[row * screen_columns];
    for (int k = 0; k < cell_height; ++k) {
        uint32_t* to = line(frame, top + k);
        to = std::fill_n(to, text_left, background);
        for (int column = 0; column < screen_columns; ++column) {
            const auto scanline = static_cast<uint8_t>(cells[column] >> (8 * k));
            to = std::copy_n(scanlines[scanline].data(), cell_width, to);
        }
        std::fill(to, line(frame, top + k + 1), background);
    }
    std::fill(line(frame, top + cell_height), line(frame, top + row_pitch), background);
    if (t.bar_shown && t.cursor_pos / screen_columns == row)
        std::fill_n(frame.pixels.data() + bar_origin(t.cursor_pos), bar_width, t.colours[1]);
}

} // namespace

Scanlines row_scanlines(int row) {
    const int first = text_top + row * row_pitch;
    return {first, first + row_pitch};
}

void frame_render(const VideoTerminal& t, FrameBuffer& frame) {
    frame.colours = t.colours;
    std::fill(line(frame, 0), line(frame, text_top), t.colours[0]);
    std::fill(line(frame, text_bottom), line(frame, frame_height), t.colours[0]);
    const ScanlinePixels scanlines = scanline_pixels(t.colours);
    for (int row = 0; row < screen_rows; ++row) draw_row(frame, t, scanlines, row);
}

const FrameBuffer& frame_update(Machine& m) {
    const TextRows rows = std::exchange(m.terminal.rows_changed, 0);
    m.frame.rows_unshown |= rows;
    // The colours change only with every row, and the whole frame is drawn then, margins too.
    if (rows == all_text_rows) {
        frame_render(m.terminal, m.frame);
    } else if (rows != 0) {
        const ScanlinePixels scanlines = scanline_pixels(m.terminal.colours);
        for (int row = 0; row < screen_rows; ++row)
            if ((rows >> row & 1) != 0) draw_row(m.frame, m.terminal, scanlines, row);
    }
    return m.frame;
}

void terminal_from_frame(VideoTerminal& t, const FrameBuffer& frame) {
    t.colours = frame.colours;
    const uint32_t background = frame.colours[0];
    for (int cell = 0; cell < screen_cells; ++cell) {
        const int origin = glyph_origin(cell);
        CellPixels pixels = 0;
        for (int k = 0; k < cell_height; ++k)
            for (int j = 0; j < cell_width; ++j)
                if (frame.pixels[origin + k * frame_width + j] != background)
                    pixels |= CellPixels{1} << (k * cell_width + j);
        t.cells[cell] = pixels;
    }
    const uint32_t* bar = frame.pixels.data() + bar_origin(t.cursor_pos);
    t.bar_shown = std::any_of(bar, bar + bar_width, [&](uint32_t p) { return p != background; });
    t.rows_changed = all_text_rows;
}

} // namespace tolvex
