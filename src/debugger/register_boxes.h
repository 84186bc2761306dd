// The register boxes of the debugger window: showing the processor's registers and taking
// the user's edits of them.
#pragma once

#include "debugger/debugger_window.h"
#include "machine/machine.h"

namespace tolvex {

// Fills the register boxes and the flags line, and rereads the I/O page.
void show_registers(Machine& m, DebuggerWindow& w);

// Stores the boxes' values in X, S, PC, A, B and CC, each reduced to its register's width.
void apply_registers(Machine& m, DebuggerWindow& w);

// Confirm change: applies the edits and shows the result and the code at the new PC.
void confirm_registers(Machine& m, DebuggerWindow& w);

} // namespace tolvex
