// What the video terminal shows: the pixels of every cell, the cursor bar and the colours.
// The frame buffer's pixels are drawn from them.
#pragma once

#include "state/frame_buffer.h"

#include <array>
#include <cstdint>

namespace tolvex {

struct VideoTerminal {
    std::array<CellPixels, screen_cells> cells{}; // as shown, the cursor's blink phase included
    TerminalColours colours{background_colour, foreground_colour};
    int32_t cursor_pos = 0; // cell of the shown cursor, 0-1023
    int blink_phase = 0;    // 1: the cell's character shows; 0: blank cell and cursor bar
    bool bar_shown = false; // the bar under cursor_pos, in the foreground colour
    CellPixels under_cursor = 0;
    CellPixels blank_cell = 0;
    // Rows that changed since the frame buffer last drew them. All of them: the whole frame is
    // drawn again, its margins and colours too.
    TextRows rows_changed = all_text_rows;
    // Every character the terminal has taken, so that a reader of the screen's text knows
    // when it may have changed. Not part of the machine: a state does not keep it.
    uint64_t characters_put = 0;
};

} // namespace tolvex
