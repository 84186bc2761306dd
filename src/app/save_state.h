// Save states: the machine written to a file and read back, to go on exactly where it was.
#pragma once

#include "app/state_file.h"
#include "state/machine.h"
#include "state/message_row.h"
#include "support/file_write.h"

#include <cstddef>
#include <optional>
#include <string>

namespace tolvex {

inline constexpr const char* quick_state_file_name = "tolvex-quick1.tvs";
// Far more than a state takes: its payload is deflated.
inline constexpr std::size_t state_file_limit = std::size_t{64} << 20;

// The row that says what `fault` is.
MessageRow state_fault_row(StateFault fault);

// Writes the state of `m` to `path`: the tape is written back first, so the position the
// state keeps is one of the file as it is.
WriteResult write_state_file(Machine& m, const std::string& path,
                             NameOrigin origin = NameOrigin::given);
// The same, with the message row of what failed.
std::optional<MessageRow> save_state(Machine& m, const std::string& path);

// What a loaded state does with the deck: mounts the tape it names, or leaves the tape in
// place and moves it to the state's position.
enum class StateTape : uint8_t { from_state, keep_deck };

// The state in `path` when it is whole and was made with the firmware of `m`; otherwise the
// row that says why not. A pipe or a device is refused at once, as a file that cannot be read.
struct StateFileRead {
    std::optional<MachineState> state;
    MessageRow fault = MessageRow::state_damaged;
    std::string reason; // why the file could not be read, in English; empty when it was
};
StateFileRead read_state_file(const Machine& m, const std::string& path);

// Puts the machine in `state`. A state whose tape file is gone loads with the deck empty,
// with a warning.
void enter_state(Machine& m, MachineState state, StateTape tape);

// Both: when the file cannot be used the machine stays exactly as it was and the row says why.
std::optional<MessageRow> load_state(Machine& m, const std::string& path,
                                     StateTape tape = StateTape::from_state);

// Loads the state in `path` as the Load state command does: a box says what failed, the
// status bar that it is done; it joins the recent files.
void load_state_file(Machine& m, const std::string& path);

// The menu's commands: a file the user chooses, and the quick slot beside the settings file.
// Each says what failed in a box; the quick ones say in the status bar when they are done.
void save_state_dialog(Machine& m);
void load_state_dialog(Machine& m);
void quick_save(Machine& m);
void quick_load(Machine& m);

} // namespace tolvex
