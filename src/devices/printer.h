// The printer port, emulated as a text file appended in the program folder, or as the
// capture stream its owner has set, or nowhere.
#pragma once

#include "state/machine.h"

#include <cstdint>
#include <string>

namespace tolvex {

inline constexpr const char* printer_file_name = "tolvex-printer.txt";

std::string printer_path(const Machine& m);
void printer_put(Machine& m, uint8_t byte);
// Closes a line the firmware has not ended yet, so that all of it is in the file: at the end of
// the program.
void printer_close(Machine& m);

} // namespace tolvex
