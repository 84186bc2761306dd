// The processor's stack: SP points at the first free byte, so a push writes and then
// decrements, and a pull increments and then reads. Every access goes over the bus.
#pragma once

#include "core/cpu_bus.h"
#include "state/cpu_regs.h"

#include <cstdint>

namespace tolvex {

template <class Bus>
[[gnu::always_inline]] inline void push8(Bus& b, CpuRegs& r, uint8_t value) {
    b.write(r.sp, value);
    --r.sp;
}

template <class Bus>
[[gnu::always_inline]] inline uint8_t pull8(Bus& b, CpuRegs& r) {
    ++r.sp;
    return b.read(r.sp);
}

// Low byte first, so the value lies big-endian in memory.
template <class Bus>
[[gnu::always_inline]] inline void push16(Bus& b, CpuRegs& r, uint16_t value) {
    push8(b, r, static_cast<uint8_t>(value));
    push8(b, r, static_cast<uint8_t>(value >> 8));
}

template <class Bus>
[[gnu::always_inline]] inline uint16_t pull16(Bus& b, CpuRegs& r) {
    const uint8_t high = pull8(b, r);
    return static_cast<uint16_t>(high << 8 | pull8(b, r));
}

// Interrupt and SWI entry: PC, X, A, B, CC, leaving CC at the lowest address.
template <class Bus>
[[gnu::always_inline]] inline void stack_registers(Bus& b, CpuRegs& r) {
    push16(b, r, r.pc);
    push16(b, r, r.x);
    push8(b, r, r.a);
    push8(b, r, r.b);
    push8(b, r, r.cc);
}

// RTI: the exact reverse, CC with all eight bits.
template <class Bus>
[[gnu::always_inline]] inline void unstack_registers(Bus& b, CpuRegs& r) {
    r.cc = pull8(b, r);
    r.b = pull8(b, r);
    r.a = pull8(b, r);
    r.x = pull16(b, r);
    r.pc = pull16(b, r);
}

} // namespace tolvex
