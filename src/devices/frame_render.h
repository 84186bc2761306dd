// The terminal's picture: its cells, the cursor bar and the colours as the pixels of a frame
// buffer, and back again from a picture a state saved.
#pragma once

#include "state/machine.h"

namespace tolvex {

// Scanlines from `first` up to, but not including, `end`.
struct Scanlines {
    int first;
    int end;
};

// The scanlines of text row `row`: its glyphs, the cursor's line and the gap below.
Scanlines row_scanlines(int row);

// Draws the whole picture of `t` into `frame`, its colours included.
void frame_render(const VideoTerminal& t, FrameBuffer& frame);

// Brings m.frame up to date with the terminal and returns it: draws the rows that changed
// since the last update and adds them to m.frame.rows_unshown. Whatever reads m.frame calls
// it first.
const FrameBuffer& frame_update(Machine& m);

// Makes `t` show `frame`: its colours, each cell's pixels set where they are not background,
// the bar where a pixel under t.cursor_pos is not. Every row changes.
void terminal_from_frame(VideoTerminal& t, const FrameBuffer& frame);

} // namespace tolvex
