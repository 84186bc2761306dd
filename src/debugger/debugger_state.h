// What the debugger keeps in the machine between its window's commands and openings.
#pragma once

namespace tolvex {

// How the Exec button runs the processor.
enum BreakType : int { run_until_break = 1, next_step = 2, step_over = 3 };

struct DebuggerState {
    bool saved_paused = false; // the pause state to give back when the window closes
    int break_type = next_step;
    int step_over_address = -1; // where a call at PC returns to, or -1 when PC is no call
};

} // namespace tolvex
