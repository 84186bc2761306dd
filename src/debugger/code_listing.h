// The code listing at PC, which also decides whether the instruction at PC is a call that
// step over can run through.
#pragma once

#include "debugger/debugger_window.h"
#include "machine/machine.h"

namespace tolvex {

inline constexpr int code_listing_lines = 20;

// Lists 20 instructions in upper case from (PC AND 0xFFFF) + `offset`, and sets
// `step_over_address` from the first one.
void list_code_at_pc(Machine& m, DebuggerWindow& w, int offset);

} // namespace tolvex
