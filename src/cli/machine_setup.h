// The machine a run starts from: the firmware, the RAM and ROM chosen, the tape, the bytes
// loaded and the text to type, after the power cycle.
#pragma once

#include "cli/options.h"
#include "state/machine.h"

#include <string>

namespace tolvex {

// Returns the error naming the option at fault, or an empty text. The text to type waits
// in the keyboard simulation until the run starts it.
std::string set_up_machine(Machine& m, const RunOptions& o);

} // namespace tolvex
