// Save states: the machine written to a file and read back, to go on exactly where it was.
#pragma once

#include "state/machine.h"
#include "state/message_row.h"

#include <optional>
#include <string>

namespace tolvex {

inline constexpr const char* quick_state_file_name = "tolvex-quick1.tvs";

// Writes the state of `m` to `path`: the tape is written back first, so the position the
// state keeps is one of the file as it is. Nothing, or the message row of what failed.
std::optional<MessageRow> save_state(Machine& m, const std::string& path);

// Reads the state in `path` and, when it is whole and was made with this firmware, puts the
// machine in it. Otherwise the machine stays exactly as it was and the row says why. A state
// whose tape file is gone loads with the deck empty, with a warning.
std::optional<MessageRow> load_state(Machine& m, const std::string& path);

// The menu's commands: a file the user chooses, and the quick slot beside the settings file.
// Each says what failed in a box; the quick ones say in the status bar when they are done.
void save_state_dialog(Machine& m);
void load_state_dialog(Machine& m);
void quick_save(Machine& m);
void quick_load(Machine& m);

} // namespace tolvex
