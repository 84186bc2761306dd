// The memory bus: every fetch, operand, stack access, vector load, listing and patch passes
// through these four functions, with the I/O page's side effects and the debugger's watch.
#pragma once

#include "state/machine.h"

#include <cstdint>

namespace tolvex {

// Everything above RAM: the I/O page, empty space and the firmware images.
uint8_t mem_read_above_ram(Machine& m, uint16_t a);
void mem_write_above_ram(Machine& m, uint16_t a, uint8_t value);

// Only the low 16 bits of `address` count. RAM is tested first since it serves most
// accesses; `ram_top` never exceeds 0x8000, so a RAM address is never an I/O address.
[[gnu::always_inline]] inline uint8_t mem_read(Machine& m, uint32_t address) {
    const auto a = static_cast<uint16_t>(address);
    if (a == m.watch_address) m.break_state = BreakState::read;
    if (a < m.ram_top) return m.ram[a];
    return mem_read_above_ram(m, a);
}

[[gnu::always_inline]] inline void mem_write(Machine& m, uint32_t address, uint8_t value) {
    const auto a = static_cast<uint16_t>(address);
    if (a == m.watch_address) m.break_state = BreakState::write;
    if (a < m.ram_top) {
        m.ram[a] = value;
        return;
    }
    mem_write_above_ram(m, a, value);
}

// What a read of `address` gives, without any effect: no tape moves, no watch trips. The
// data registers of the I/O page give what they last held.
uint8_t mem_peek(const Machine& m, uint32_t address);

// Big-endian; the high byte is read (written) first, and 0xFFFF is followed by 0x0000.
[[gnu::always_inline]] inline uint16_t mem_read16(Machine& m, uint32_t address) {
    const uint8_t high = mem_read(m, address);
    return static_cast<uint16_t>(high << 8 | mem_read(m, address + 1));
}

[[gnu::always_inline]] inline void mem_write16(Machine& m, uint32_t address, uint16_t value) {
    mem_write(m, address, static_cast<uint8_t>(value >> 8));
    mem_write(m, address + 1, static_cast<uint8_t>(value));
}

} // namespace tolvex
