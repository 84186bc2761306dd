#include "devices/terminal.h"

#include "devices/frame_buffer_draw.h"
#include "devices/glyph.h"
#include "state/control_codes.h"
#include "state/firmware_points.h"

#include <algorithm>

namespace tolvex {

namespace {

constexpr int last_cell = screen_cells - 1;
constexpr int last_row_start = screen_cells - screen_columns;

// The 8K firmware keeps no cursor word (0x00FC-0x00FD is in its stack page), so the terminal
// counts the cells itself.
bool terminal_counts_cells(const Machine& m) {
    return m.settings.basic_rom == BasicRom::basic8k;
}

// Moves the shown cursor to `target`: the old cell gets its character back and loses its bar,
// and the new cell's pixels are saved so they can be put back in turn.
void cursor_move(Machine& m, int target) {
    VideoTerminal& t = m.terminal;
    if (target == t.cursor_pos) return;
    cell_draw(m.frame, t.under_cursor, t.cursor_pos);
    cursor_bar(m.frame, t.cursor_pos, 0);
    cell_read(m.frame, t.under_cursor, target);
    t.cursor_pos = target;
}

// Moves the shown cursor to the 14K firmware's word plus `delta`; false when that points off
// the screen, in which case nothing is to be drawn. With 8K the cursor stays where
// terminal_put counted it.
bool cursor_follow(Machine& m, int delta) {
    if (terminal_counts_cells(m)) return true;
    // Straight from the RAM array: the terminal's reads must not trip the debugger's watch.
    const int target = m.ram[cursor_word] * 256 + m.ram[cursor_word + 1] + delta;
    if (target < 0 || target > last_cell) return false;
    cursor_move(m, target);
    return true;
}

// Draws the blink phase at the cursor: the cell's character, or a blank cell with the bar.
// `with_cell` false leaves the glyph area alone, for a character about to cover it.
void cursor_show(Machine& m, bool with_cell) {
    VideoTerminal& t = m.terminal;
    if (t.blink_phase == 1) {
        if (with_cell) cell_draw(m.frame, t.under_cursor, t.cursor_pos);
        cursor_bar(m.frame, t.cursor_pos, 0);
    } else {
        // The character blinks even without the "Cursor" option, which only governs the bar.
        if (with_cell) cell_draw(m.frame, t.blank_cell, t.cursor_pos);
        if (m.settings.show_cursor) cursor_bar(m.frame, t.cursor_pos, 1);
    }
}

} // namespace

void terminal_put(Machine& m, uint8_t code) {
    ++m.terminal.characters_put;
    if (terminal_counts_cells(m)) {
        const int next = m.terminal.cursor_pos + 1;
        cursor_move(m, next > last_cell ? 0 : next);
    }
    if (code < 32) {
        cursor_sync(m, 0);
        terminal_control(m, code);
        return;
    }
    if (cursor_follow(m, 0)) cursor_show(m, false);
    VideoTerminal& t = m.terminal;
    glyph_expand(t.under_cursor, m.character_generator, code);
    cell_draw(m.frame, t.under_cursor, t.cursor_pos);
    if (t.cursor_pos == last_cell) terminal_scroll(m);
}

void cursor_sync(Machine& m, int delta) {
    if (cursor_follow(m, delta)) cursor_show(m, true);
}

void cursor_blink(Machine& m) {
    m.terminal.blink_phase = 1 - m.terminal.blink_phase;
    cursor_sync(m, 0);
}

void terminal_control(Machine& m, uint8_t code) {
    switch (code) {
    case back_space: cursor_sync(m, -1); break;
    case line_feed:
    case escape:
        if (m.terminal.cursor_pos >= last_row_start) terminal_scroll(m);
        break;
    case form_feed:
        m.terminal.under_cursor.fill(0);
        std::ranges::fill(m.frame.pixels, m.frame.colours[0]);
        m.events->display_refresh();
        break;
    case clear_line: terminal_clear_line(m); break;
    default: break; // carriage return, tab and the rest are the firmware's business
    }
}

void terminal_scroll(Machine& m) {
    VideoTerminal& t = m.terminal;
    // The picture that moves up holds the character under the cursor and no bar.
    cell_draw(m.frame, t.under_cursor, t.cursor_pos);
    cursor_bar(m.frame, t.cursor_pos, 0);
    framebuffer_scroll(m.frame);
    t.under_cursor.fill(0);
}

void terminal_clear_line(Machine& m) {
    VideoTerminal& t = m.terminal;
    t.under_cursor.fill(0);
    const int row_start = t.cursor_pos - t.cursor_pos % screen_columns;
    for (int cell = row_start; cell < row_start + screen_columns; ++cell)
        cell_draw(m.frame, t.under_cursor, cell);
}

void terminal_clear(Machine& m) {
    ++m.terminal.characters_put; // the screen changed as if written
    framebuffer_clear(m.frame);
    m.terminal.blank_cell.fill(0);
    m.terminal.under_cursor.fill(0);
}

} // namespace tolvex
