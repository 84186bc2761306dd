// Opening and closing the debugger window. While it is open the debugger alone runs the
// processor, and the pause state it found is given back when it closes.
#pragma once

#include "debugger/debugger_window.h"
#include "machine/machine.h"

namespace tolvex {

// Fills a new window and pauses the main timer's processor. Returns false, changing nothing,
// while a debugger window is already open.
bool open_debugger(Machine& m, DebuggerWindow& w);

// The close box and Esc: stops the run and gives back the pause state of the opening.
void close_debugger(Machine& m, DebuggerWindow& w);

} // namespace tolvex
