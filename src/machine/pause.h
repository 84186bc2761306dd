// Pausing the processor; the debugger window, while open, owns the pause state alone.
#pragma once

#include "machine/machine.h"

namespace tolvex {

// `on` = 1 pauses, anything else resumes; does nothing while the debugger is open.
void set_paused(Machine& m, int on);

} // namespace tolvex
