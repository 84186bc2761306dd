// Pausing the processor; the debugger window, while open, owns the pause state alone.
#pragma once

#include "state/machine.h"

namespace tolvex {

// Pauses or resumes the processor; does nothing while the debugger is open.
void set_paused(Machine& m, bool on);

} // namespace tolvex
