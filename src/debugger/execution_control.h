// Running the processor from the debugger window: one step, step over a call, or run until
// the watched address is reached, read or written.
#pragma once

#include "debugger/debugger_window.h"
#include "machine/machine.h"

namespace tolvex {

// Instructions one tick of the run timer runs at most.
inline constexpr int instructions_per_tick = 5000;

// The break box and the radio button of `break_type`.
void show_break(Machine& m, DebuggerWindow& w);

// Exec: takes the break address from its box into `watch_address` and runs as the checked
// radio button says.
void start_run(Machine& m, DebuggerWindow& w);

// Stop: ends the run and lists the code where it stopped.
void stop_run(Machine& m, DebuggerWindow& w);

// Ends any run and executes one instruction.
void single_step(Machine& m, DebuggerWindow& w);

// The run timer's tick: up to 5000 instructions, each followed by the break tests.
void debugger_tick(Machine& m, DebuggerWindow& w);

} // namespace tolvex
