// The processor's stack: SP points at the first free byte, so a push writes and then
// decrements, and a pull increments and then reads. Every access goes over the bus.
#pragma once

#include "core/memory.h"
#include "state/cpu_regs.h"

#include <cstdint>

namespace tolvex {

inline void push8(Machine& m, CpuRegs& r, uint8_t value) {
    mem_write(m, r.sp, value);
    --r.sp;
}

inline uint8_t pull8(Machine& m, CpuRegs& r) {
    ++r.sp;
    return mem_read(m, r.sp);
}

// Low byte first, so the value lies big-endian in memory.
inline void push16(Machine& m, CpuRegs& r, uint16_t value) {
    push8(m, r, static_cast<uint8_t>(value));
    push8(m, r, static_cast<uint8_t>(value >> 8));
}

inline uint16_t pull16(Machine& m, CpuRegs& r) {
    const uint8_t high = pull8(m, r);
    return static_cast<uint16_t>(high << 8 | pull8(m, r));
}

// Interrupt and SWI entry: PC, X, A, B, CC, leaving CC at the lowest address.
inline void stack_registers(Machine& m, CpuRegs& r) {
    push16(m, r, r.pc);
    push16(m, r, r.x);
    push8(m, r, r.a);
    push8(m, r, r.b);
    push8(m, r, r.cc);
}

// RTI: the exact reverse, CC with all eight bits.
inline void unstack_registers(Machine& m, CpuRegs& r) {
    r.cc = pull8(m, r);
    r.b = pull8(m, r);
    r.a = pull8(m, r);
    r.x = pull16(m, r);
    r.pc = pull16(m, r);
}

} // namespace tolvex
