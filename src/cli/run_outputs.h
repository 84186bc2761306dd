// What a run leaves behind: the changed tape written back, the printer output, the
// screenshot and the screen as text.
#pragma once

#include "cli/options.h"
#include "state/machine.h"

namespace tolvex {

// Writes every output `o` asks for; a file is replaced only by a complete new one. Each
// failure is told on the standard error stream; false when any output is missing.
bool write_outputs(Machine& m, const RunOptions& o);

} // namespace tolvex
