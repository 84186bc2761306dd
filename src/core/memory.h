// The memory bus: every fetch, operand, stack access, vector load and patch passes through
// these functions (or the processor's own CpuBus), with the I/O page's side effects and the
// debugger's watch. What only shows memory (listings, dumps, exports) peeks instead, so that
// looking never changes the machine.
#pragma once

#include "core/cpu_bus.h"
#include "state/machine.h"

#include <cstdint>

namespace tolvex {

// Only the low 16 bits of `address` count.
inline uint8_t mem_read(Machine& m, uint32_t address) {
    return MachineBus(m).read(address);
}

inline void mem_write(Machine& m, uint32_t address, uint8_t value) {
    MachineBus(m).write(address, value);
}

// What a read of `address` gives, without any effect: no tape moves, no watch trips. The
// data registers of the I/O page give what they last held.
uint8_t mem_peek(const Machine& m, uint32_t address);

// Big-endian; the high byte is read (written) first, and 0xFFFF is followed by 0x0000.
inline uint16_t mem_read16(Machine& m, uint32_t address) {
    return MachineBus(m).read16(address);
}

inline void mem_write16(Machine& m, uint32_t address, uint16_t value) {
    MachineBus(m).write16(address, value);
}

} // namespace tolvex
