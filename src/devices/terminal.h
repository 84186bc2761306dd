// The display controller as the firmware drives it through the video registers.
#pragma once

#include "state/machine.h"

#include <cstdint>

namespace tolvex {

// A byte strobed out of the video data register: a character to show or a control code. With
// the 8K firmware the cursor first moves on one cell, from 1023 back to 0.
void terminal_put(Machine& m, uint8_t code);
// Called every 250,000 emulated cycles: the cursor changes phase.
void cursor_blink(Machine& m);
// Clears the screen, the terminal's saved cells and its colours; the cursor position stays.
void terminal_clear(Machine& m);
// Moves the shown cursor to the firmware's cursor word plus `delta` and shows it; with the
// 8K firmware, which keeps no such word, it only shows the cursor where terminal_put put it.
void cursor_sync(Machine& m, int delta);
void terminal_control(Machine& m, uint8_t code);
void terminal_scroll(Machine& m);
void terminal_clear_line(Machine& m);

} // namespace tolvex
