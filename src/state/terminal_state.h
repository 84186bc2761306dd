// What the video terminal remembers: the shown cursor and the cell under it. The screen
// itself exists only as pixels in the frame buffer.
#pragma once

#include "state/frame_buffer.h"

#include <cstdint>

namespace tolvex {

struct VideoTerminal {
    int32_t cursor_pos = 0; // cell of the shown cursor, 0-1023
    int blink_phase = 0;    // 1: the cell's character shows; 0: blank cell and cursor bar
    CellBitmap under_cursor{};
    CellBitmap blank_cell{};
    // Every character the terminal has taken, so that a reader of the screen's text knows
    // when it may have changed. Not part of the machine: a state does not keep it.
    uint64_t characters_put = 0;
};

} // namespace tolvex
