// Typing a whole text into the firmware: each character is handed over exactly when the
// firmware's key routine waits for one, as fast as the firmware takes them.
#pragma once

#include "state/firmware_points.h"
#include "state/machine.h"

#include <cstdint>
#include <string>

namespace tolvex {

// True while the firmware sits in its key loop, a test of the key status and a branch back
// to it, with no key waiting: nothing happens until a key comes.
bool firmware_waits_for_key(const Machine& m);

// The most cycles one batch runs the firmware while waiting for its key loop, counted in
// emulated cycles so that where the typing leaves the machine never depends on the host: a
// tick at the default 1000 kHz. The timer makes ten batches a tick, so a program that does not
// read the keyboard still runs 780,000 cycles a tick, what the top speed of 9,999 kHz runs,
// and the rest of the text waits for it. One instruction at a time, that is about 15 million
// host instructions, some 15 ms of the 78 ms tick on a host that runs a thousand million a
// second, so the window stays responsive on a slow host too.
inline constexpr int64_t keyboard_sim_wait_cycles = 78'000;

// The key code that types character `c` (Windows-1252): lower case and `{|}~ move up to
// the machine's second character set.
uint8_t keyboard_sim_key_code(uint8_t c);

// Types up to `batch_size` characters, a carriage return closing the batch early.
void keyboard_sim_tick(Machine& m);
// Replace the text to type with `text` (Windows-1252 bytes) or the file `text_file_name`. A
// line that ends with LF alone, as text files and the clipboard have them on this platform, is
// typed with the Return that CR LF gives; NUL bytes type as blanks. An empty text types
// nothing.
void keyboard_sim_load_text(Machine& m, std::string text);
// The listing file: up to `typed_text_limit` bytes (nothing is typed from a larger one), its
// last line entered like the others even without a line end. UTF-8 is converted, any other
// file taken as Windows-1252.
void keyboard_sim_load_file(Machine& m);

// The most a typed listing may hold: far more than any program of the machine's memory.
inline constexpr std::size_t typed_text_limit = std::size_t{16} << 20;

// `text` with a line end after a last line that has none, so that it is entered too.
std::string as_listing(std::string text);

// Keeps how many characters of a text the machine could not be given, with a warning when
// there were any.
void report_left_out(Machine& m, std::size_t left_out);
// Types `text` from the timer's next tick, in place of what is left of the old one. Without a
// text (none given, a file that cannot be read) that tick finds nothing and the simulation
// goes back to idle.
void keyboard_sim_start_text(Machine& m, std::string text);
void keyboard_sim_start_file(Machine& m, std::string file_name);
// Drops the rest of the text and stops typing.
void keyboard_sim_stop(Machine& m);

} // namespace tolvex
