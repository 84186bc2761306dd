#include "devices/terminal.h"

#include "devices/glyph.h"
#include "state/control_codes.h"
#include "state/firmware_points.h"

#include <algorithm>

namespace tolvex {

namespace {

constexpr int last_cell = screen_cells - 1;
constexpr int last_row_start = screen_cells - screen_columns;

TextRows row_of(int cell) {
    return static_cast<TextRows>(1u << (cell / screen_columns));
}

void show_cell(VideoTerminal& t, int cell, CellPixels pixels) {
    if (t.cells[cell] == pixels) return;
    t.cells[cell] = pixels;
    t.rows_changed |= row_of(cell);
}

// The bar is only ever under the shown cursor: it goes before the cursor moves.
void show_bar(VideoTerminal& t, bool shown) {
    if (t.bar_shown == shown) return;
    t.bar_shown = shown;
    t.rows_changed |= row_of(t.cursor_pos);
}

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
    show_cell(t, t.cursor_pos, t.under_cursor);
    show_bar(t, false);
    t.under_cursor = t.cells[target];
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

// Shows the blink phase at the cursor: the cell's character, or a blank cell with the bar.
// `with_cell` false leaves the cell alone, for a character about to cover it.
void cursor_show(Machine& m, bool with_cell) {
    VideoTerminal& t = m.terminal;
    if (t.blink_phase == 1) {
        if (with_cell) show_cell(t, t.cursor_pos, t.under_cursor);
        show_bar(t, false);
    } else {
        // The character blinks even without the "Cursor" option, which only governs the bar.
        if (with_cell) show_cell(t, t.cursor_pos, t.blank_cell);
        if (m.settings.show_cursor) show_bar(t, true);
    }
}

// The whole screen blank, the cursor where it was.
void blank_screen(VideoTerminal& t) {
    t.cells.fill(0);
    t.bar_shown = false;
    t.under_cursor = 0;
    t.rows_changed = all_text_rows;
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
    t.under_cursor = code_pixels(m.character_generator, code);
    show_cell(t, t.cursor_pos, t.under_cursor);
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
        blank_screen(m.terminal);
        m.events->display_refresh();
        break;
    case clear_line: terminal_clear_line(m); break;
    default: break; // carriage return, tab and the rest are the firmware's business
    }
}

void terminal_scroll(Machine& m) {
    VideoTerminal& t = m.terminal;
    // What moves up holds the character under the cursor and no bar.
    show_cell(t, t.cursor_pos, t.under_cursor);
    show_bar(t, false);
    std::copy(t.cells.begin() + screen_columns, t.cells.end(), t.cells.begin());
    std::fill(t.cells.begin() + last_row_start, t.cells.end(), 0);
    t.under_cursor = 0;
    t.rows_changed = all_text_rows;
}

void terminal_clear_line(Machine& m) {
    VideoTerminal& t = m.terminal;
    t.under_cursor = 0;
    const int row_start = t.cursor_pos - t.cursor_pos % screen_columns;
    for (int cell = row_start; cell < row_start + screen_columns; ++cell) show_cell(t, cell, 0);
}

void terminal_clear(Machine& m) {
    ++m.terminal.characters_put; // the screen changed as if written
    blank_screen(m.terminal);
    m.terminal.colours = {background_colour, foreground_colour};
    m.terminal.blank_cell = 0;
}

} // namespace tolvex
