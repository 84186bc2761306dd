// The debugger's memory-facing views: the I/O page, code and hex dump from the dump address,
// patching single bytes and loading binary files there, and copying lines of any list to the
// clipboard.
#pragma once

#include "app/debugger/debugger_window.h"
#include "state/machine.h"

#include <string>

namespace tolvex {

inline constexpr std::size_t dump_line_length = 71;

// Overwrites `line` with the 16 bytes from `address` (wrapping from 0xFFFF to 0x0000): the
// address, a tab and two hex digits per byte, a tab, two blanks and the bytes as characters
// ("." outside 0x20-0x7F). Peeks, so that showing the I/O page never moves the tape or trips
// the watch. Returns 16.
int dump_line(const Machine& m, std::string& line, int address);

// The I/O page, 0x8000-0x801F, as two dump lines.
void list_io_ports(const Machine& m, DebuggerWindow& w);

// The address and value boxes, and up to 4 KiB of code and dump from `dump_address`, never
// past 0xFFFF; peeked like the dump lines.
void list_dump_views(const Machine& m, DebuggerWindow& w);

// Refresh: the views from the address in the address box.
void refresh_dump_views(Machine& m, DebuggerWindow& w);

// Modify: writes the value box's byte at the address box's address through the bus, then
// moves on to the next address so that repeated presses enter consecutive bytes.
void modify_byte(Machine& m, DebuggerWindow& w);

// Load binary file: the file the user chooses, byte by byte through the bus from
// `dump_address`, wrapping at 0xFFFF however long the file is; then the views. A cancelled
// choice or a file that cannot be read loads nothing, without a message.
void load_binary(Machine& m, DebuggerWindow& w);

inline constexpr std::size_t clipboard_text_limit = 99995;

// The selected lines in order, tabs turned into blanks, each ended by CR LF, stopping at the
// first line that does not fit in the limit.
std::string list_selection_text(const ListBox& list);

// After the user confirms, puts the selection's text on the clipboard. Every list of the
// debugger window copies on a double click, the I/O ports list too, as the window's hint
// tells the user.
void copy_list_selection(Machine& m, const ListBox& list);

} // namespace tolvex
