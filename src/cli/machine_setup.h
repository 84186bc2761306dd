// The machine a run starts from: the firmware, the RAM and ROM chosen, the tape, the bytes
// loaded and the text to type, after the power cycle.
#pragma once

#include "app/save_state.h"
#include "cli/options.h"
#include "state/machine.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvex {

// --load-state's state, read first: the tape it names is one of the run's files. Installs the
// firmware of `m`, which a state must have been made with. Returns the error, or an empty text.
std::string read_saved_state(Machine& m, const RunOptions& o, StateFileRead& state);

// The file a run from `state` reads as its tape: the state's own, unless --tape names another.
std::optional<std::string> state_tape(const RunOptions& o, const StateFileRead& state);

// What --load and --type give, read before anything is made, so that a refused command line
// leaves no file behind.
struct RunInputs {
    std::vector<std::string> loaded; // one for each --load
    std::string typed;
    std::size_t left_out = 0; // characters the machine cannot type
};
std::string read_run_inputs(const RunOptions& o, RunInputs& inputs);

// Returns the error naming the option at fault, or an empty text. The text to type waits
// in the keyboard simulation until the run starts it.
std::string set_up_machine(Machine& m, const RunOptions& o, StateFileRead state,
                           const RunInputs& inputs);

} // namespace tolvex
