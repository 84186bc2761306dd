// One instruction of the emulated memory as one fixed-width line of text.
#pragma once

#include "machine/machine.h"

#include <string>

namespace tolvex {

inline constexpr std::size_t disassembly_line_length = 30;

// Overwrites `line` with the 30-character line of the instruction at `address`: address, raw
// bytes, mnemonic and operand at fixed columns, hexadecimal in lower case. Only the low 16
// bits of `address` select memory and are printed. The bytes are read through the bus, with
// all its effects. Returns `address` plus the instruction's length, not reduced to 16 bits,
// so a listing can run past the top of memory up to a bound.
int disassemble(Machine& m, std::string& line, int address);

} // namespace tolvex
