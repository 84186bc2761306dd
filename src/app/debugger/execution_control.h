// Running the processor from the debugger window: opening and closing it, the register boxes,
// the code listing at PC, and the runs: one step, step over a call, or run until the watched
// address is reached, read or written. While the window is open the debugger alone runs the
// processor, and the pause state it found is given back when it closes.
#pragma once

#include "app/debugger/debugger_window.h"
#include "state/machine.h"

namespace tolvex {

inline constexpr int code_listing_lines = 20;
// Instructions one tick of the run timer runs at most.
inline constexpr int instructions_per_tick = 5000;

// Fills a new window and pauses the main timer's processor. Returns false, changing nothing,
// while a debugger window is already open.
bool open_debugger(Machine& m, DebuggerWindow& w);

// The close box and Esc: stops the run and gives back the pause state of the opening.
void close_debugger(Machine& m, DebuggerWindow& w);

// Fills the register boxes and the flags line, and rereads the I/O page.
void show_registers(Machine& m, DebuggerWindow& w);

// Stores the boxes' values in X, S, PC, A, B and CC, each reduced to its register's width.
void apply_registers(Machine& m, DebuggerWindow& w);

// Confirm change: applies the edits and shows the result and the code at the new PC.
void confirm_registers(Machine& m, DebuggerWindow& w);

// Lists 20 instructions in upper case from (PC AND 0xFFFF) + `offset`, and sets
// `step_over_address` from the first one.
void list_code_at_pc(Machine& m, DebuggerWindow& w, int offset);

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
