// The texts of the main window's warning and fatal-error boxes.
#pragma once

#include "state/machine.h"

#include <string>

namespace tolvex {

// Row `row`, then for an illegal opcode the byte at PC - 1 and that address, for a tape that
// cannot be opened its file, then the advice
// to reset or change the settings if the warning comes back. Peeks the byte.
std::string warning_text(const Machine& m, MessageRow row);

// Row `row` and the system's error number `error_code`, which is shown even when it is 0.
std::string fatal_error_text(const Machine& m, MessageRow row, int error_code);

} // namespace tolvex
