// Running the machine as the desktop program's timer does, without waiting between ticks,
// until the run's end.
#pragma once

#include "cli/options.h"
#include "state/machine.h"

namespace tolvex {

enum class RunEnd {
    asked,          // the cycles ran out, or the machine came to wait with --until-idle
    illegal_opcode, // met with --stop-on-invalid
    not_idle,       // --until-idle, but the cycles ran out first
    signal,         // an interrupt or termination signal came
};

// Stops a run cleanly at the first SIGINT, SIGTERM or SIGHUP, so that its outputs are still
// written; a second one ends the program at once.
void stop_runs_on_signals();
// The signal that ended the last run, 0 if none.
int stopping_signal();

// Starts typing when the firmware first waits for a key, as a user starts the keyboard
// simulation after READY, and runs until the end that `o` asks for.
RunEnd run_machine(Machine& m, const RunOptions& o);

} // namespace tolvex
