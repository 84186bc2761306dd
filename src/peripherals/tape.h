// The cassette deck: a whole .k7 image in memory, read and written one byte per access of
// the cassette data register, written back to its file when it has changed.
#pragma once

#include "machine/machine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

inline constexpr int row_tape_open_error = 28;
inline constexpr int row_end_of_tape = 40;
inline constexpr int row_tape_protected = 42;

uint8_t tape_read_byte(Machine& m);
void tape_write_byte(Machine& m, uint8_t byte);
// Winds to `target`, clamped to 0 .. length.
void tape_seek(Machine& m, long long target);
// Writes a changed image back to its file; on any failure the old file stays as it was and
// the image stays dirty.
void tape_flush(Machine& m);
// Mode 0: the remembered tape, silently; mode 1: a tape the user chooses.
void tape_load(Machine& m, int mode);
void tape_unload(Machine& m);

// Texts the front end shows.
std::string tape_counter_text(const TapeDeck& deck);        // "%04d" of position / 512
std::vector<std::string> tape_directory(const TapeDeck& deck); // "%04d : %s" per header
std::string tape_status_counter(const TapeDeck& deck);      // "%04d/%04d", or "" without tape
std::string tape_status_name(const TapeDeck& deck);         // "(R) name" / "(W) name", or ""

} // namespace tolvex
