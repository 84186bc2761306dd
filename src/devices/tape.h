// The cassette deck: a whole .k7 image in memory, read and written one byte per access of
// the cassette data register, written back to its file when it has changed.
#pragma once

#include "state/machine.h"
#include "support/file_write.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

inline constexpr std::size_t tape_counter_step = 512; // bytes per unit of the tape counter
// What every saved item starts with, before its name and a carriage return.
inline constexpr char tape_header_mark[] = "TZ";
// The longest tape: a larger file is not mounted, and a write past it is refused as the end
// of the tape. Far more than any program saves, and the most memory a tape may take.
inline constexpr std::size_t tape_size_limit = std::size_t{256} << 20;
// The most names tried beside a tape that another program has changed.
inline constexpr int tape_beside_max = 999;

// How tape_load treats the tape the deck names.
enum class TapeLoadMode {
    remembered, // the power cycle's: silently, and a changed image is only rewound
    chosen,     // just named by the user: a missing file becomes a blank tape, failures are told
};

uint8_t tape_read_byte(Machine& m);
void tape_write_byte(Machine& m, uint8_t byte);
// Winds to `target`, clamped to 0 .. length.
void tape_seek(Machine& m, long long target);
// Writes a changed image back to its file; on any failure the old file stays as it was and
// the image stays dirty. Says what failed. A file that another program has changed since it
// was read or last written back (its size, time, or file is another) is left as it is: the
// image goes to the first free NAME-tolvex-N.EXT beside it, which the deck names from then
// on, with a warning.
WriteResult tape_flush(Machine& m);
// How long the deck stays quiet after the machine has written to it before the tape is
// written back, so that a crash or a power cut loses nothing that was saved: a second at the
// speed set, in the machine's cycles.
int64_t tape_quiet_cycles(const Machine& m);

// Writes a changed image back once the machine has not written to it for tape_quiet_cycles;
// after a write-back that fails, tries again after another quiet while.
void tape_flush_when_quiet(Machine& m);

// Writes a changed image back and mounts the tape the deck names (`tape_folder` +
// `tape_name`). Changes that cannot be written back stay on the mounted tape instead. A
// remembered tape that is not empty and does not start with a tape header is mounted
// write-protected, with a warning, so that a file named by mistake is not overwritten.
void tape_load(Machine& m, TapeLoadMode mode);
// Writes a changed image back and takes the tape out; changes that cannot be written back
// keep it in. False when the tape stays in.
bool tape_unload(Machine& m);

// Names the tape at `path`: `tape_folder` through the last separator and `tape_name` after
// it; a path without a separator names the program folder and no tape.
void split_tape_path(Machine& m, const std::string& path);

// Texts the front end shows.
std::string tape_counter_text(const TapeDeck& deck);           // "%04d" of position / 512
std::vector<std::string> tape_directory(const TapeDeck& deck); // "%04d : %s" per header
std::string tape_status_counter(const TapeDeck& deck);         // "%04d/%04d", or "" without tape
std::string tape_status_name(const TapeDeck& deck);            // "(R) name" / "(W) name", or ""

} // namespace tolvex
