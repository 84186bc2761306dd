// The printer port, emulated as a text file appended in the program folder, or as the
// capture stream its owner has set.
#pragma once

#include "state/machine.h"

#include <cstdint>
#include <string>

namespace tolvex {

inline constexpr const char* printer_file_name = "tolvex-printer.txt";

std::string printer_path(const Machine& m);
void printer_put(Machine& m, uint8_t byte);

} // namespace tolvex
