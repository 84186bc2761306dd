// The lines of the debugger's code listings and of an exported disassembly: each instruction
// in upper case, its operand shown by name where the address has one, and a "NAME:" line
// before an instruction whose own address has one.
#pragma once

#include "app/debugger/symbols.h"
#include "state/machine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

// Appends the lines of the instruction at `address`, peeked without the bus's effects, and
// returns the next address (not reduced to 16 bits); `opcode` is its first byte.
int list_instruction(const Machine& m, const SymbolTable& symbols, int address,
                     std::vector<std::string>& lines, uint8_t& opcode);

} // namespace tolvex
