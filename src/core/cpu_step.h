// The instruction executor. It lives in a header so that the run loop can inline it into its
// loop: this is the program's hot path.
#pragma once

#include "core/cpu_bus.h"
#include "core/cpu_operations.h"
#include "core/cpu_stack.h"
#include "core/opcode_table.h"
#include "core/run_loop.h"
#include "state/cpu_regs.h"
#include "state/machine.h"

#include <cstdint>

namespace tolvex {

// Operand fetches; each steps PC past what it reads.
template <class Bus>
[[gnu::always_inline]] inline uint8_t fetch_byte(Bus& b, CpuRegs& r) {
    // The increment takes effect before the bus call, so PC is already past the byte while the
    // read runs. The read takes the full bus path, so instructions can be fetched from above RAM
    // as well as from RAM.
    return b.read(r.pc++);
}

// Both dispatches take their opcode from here. PC has moved past the opcode before the
// instruction's body starts, so operand helpers find their byte at PC, and a run stopped by an
// undefined opcode leaves PC one past it.
template <class Bus>
[[gnu::always_inline]] inline uint32_t fetch_opcode(Bus& b, CpuRegs& r) {
    return b.read_widened(r.pc++);
}

template <class Bus>
[[gnu::always_inline]] inline uint16_t fetch_word(Bus& b, CpuRegs& r) {
    // The high byte comes from PC and the low byte from PC + 1. The bus cuts addresses to 16 bits,
    // so a word at 0xFFFF takes its low byte from 0x0000.
    const uint16_t value = b.read16(r.pc);
    // The cast wraps PC in the same way: a word at 0xFFFE leaves it at 0x0000.
    r.pc = static_cast<uint16_t>(r.pc + 2);
    return value;
}

// The operand byte is the whole address, zero-extended to 0x0000-0x00FF. That range is what lets
// callers use the bus's direct accessors, which skip the RAM size test; a 16-bit access at 0x00FF
// reaches 0x0100, the last address they allow for.
template <class Bus>
[[gnu::always_inline]] inline uint16_t ea_direct(Bus& b, CpuRegs& r) {
    return fetch_byte(b, r);
}
// The offset byte is unsigned, so it reaches 0 to 255 bytes upward from X and never below it,
// except by wrapping at 16 bits: X = 0xFFF0 with offset 0x20 gives 0x0010. X and the flags are
// left alone.
template <class Bus>
[[gnu::always_inline]] inline uint16_t ea_indexed(Bus& b, CpuRegs& r) {
    return static_cast<uint16_t>(r.x + fetch_byte(b, r));
}
// The two operand bytes are the address itself, high byte first. Nothing is read from that address
// here; the caller does that, or takes it as a jump target.
template <class Bus>
[[gnu::always_inline]] inline uint16_t ea_extended(Bus& b, CpuRegs& r) {
    return fetch_word(b, r);
}

// Read-modify-write on memory: one read of `ea`, then one write.
template <uint8_t (*operation)(CpuRegs&, uint8_t), class Bus>
[[gnu::always_inline]] inline void modify_memory(Bus& b, CpuRegs& r, uint16_t ea) {
    // Nesting fixes the order: the read supplies the operand, the operation sets the flags in `r`
    // and returns the new byte, and the write comes last. `ea` was worked out by the caller, so PC
    // is already past the operand. The operation is a template argument, which gives the compiler
    // a known function to inline at each use.
    b.write(ea, operation(r, b.read(ea)));
}

// A branch not taken steps over its offset without reading it.
template <class Bus>
[[gnu::always_inline]] inline void branch_if(Bus& b, CpuRegs& r, bool taken) {
    // The skipped offset causes no bus access, so it cannot trip the debugger's watched address.
    // PC must still move over it, or the offset would be executed as the next opcode.
    if (!taken) {
        ++r.pc;
        return;
    }
    // The cast makes bytes 0x80-0xFF negative, for a reach of -128 to +127. The fetch has to come
    // before the addition below, because the offset counts from the byte after the instruction.
    // With the opcode at 0x1000 and offset 0xFE, PC is 0x1002 after the fetch, and adding -2 gives
    // 0x1000: a branch to itself.
    const auto offset = static_cast<int8_t>(fetch_byte(b, r));
    r.pc = static_cast<uint16_t>(r.pc + offset);
}

// Unlike `branch_if`, this one is unconditional and leaves a return address on the stack for RTS
// to pull. The flags are not touched.
template <class Bus>
[[gnu::always_inline]] inline void branch_to_subroutine(Bus& b, CpuRegs& r) {
    // Fetching the offset first puts PC on the following instruction, which is both the return
    // address and the base of the branch. An opcode at 0x2000 with offset 0x10 pushes 0x2002 and
    // continues at 0x2012.
    const auto offset = static_cast<int8_t>(fetch_byte(b, r));
    push16(b, r, r.pc);
    r.pc = static_cast<uint16_t>(r.pc + offset);
}

// The operand is fetched before the push, so the return address is past it.
template <class Bus>
[[gnu::always_inline]] inline void jump_to_subroutine(Bus& b, CpuRegs& r, uint16_t ea) {
    // PC has to be saved before the next line overwrites it. The push writes two bytes and lowers
    // SP by 2; RTS undoes both with `pull16`.
    push16(b, r, r.pc);
    r.pc = ea;
}

// The instructions are listed once, in cpu_instruction_list.h, and compiled into the run's
// dispatch and into the single step. In the run, with GCC and Clang, each instruction ends in
// its own jump through a table of label addresses, which the host predicts better than one
// shared jump, and with its cycle count as a constant; the portable build
// (TOLVEX_PORTABLE_DISPATCH) uses a switch in a loop.
#if defined(__GNUC__) && !defined(TOLVEX_PORTABLE_DISPATCH)
#define TOLVEX_THREADED_DISPATCH 1
#endif

// Runs instructions from PC on the registers `regs` over `bus` while `cycles_left`, the cycles
// before the next event, is above 0, taking each instruction's cycles from it; at least one
// runs. Returns true at an undefined opcode, after which only the opcode has been read, PC is
// one past it and `cycles_left` holds what it held before it. While `undefined_allowance` is
// above 0 an undefined opcode only takes 1 from it and the run goes on past it. The registers,
// the bus and the counts are copied into locals for the whole run, so they stay in host
// registers instead of being reloaded after every RAM write (a byte store may alias anything
// in `Machine`).
#if TOLVEX_THREADED_DISPATCH
// Label addresses and computed jumps are a GNU extension.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
template <class Bus>
bool run_instructions(Bus bus, CpuRegs& regs, int32_t& cycles_left, int32_t& undefined_allowance) {
    Bus b = bus;
    CpuRegs r = regs;
    // Counted up to 0, so that the sign of the sum ends the run without a comparison.
    int32_t overdue = -cycles_left;
    int32_t allowance = undefined_allowance;
    bool undefined = false;
#if TOLVEX_THREADED_DISPATCH
#define TOLVEX_LABEL(high, low) &&opcode_0x##high##low
#define TOLVEX_LABEL_ROW(h)                                                                        \
    TOLVEX_LABEL(h, 0), TOLVEX_LABEL(h, 1), TOLVEX_LABEL(h, 2), TOLVEX_LABEL(h, 3),                \
        TOLVEX_LABEL(h, 4), TOLVEX_LABEL(h, 5), TOLVEX_LABEL(h, 6), TOLVEX_LABEL(h, 7),            \
        TOLVEX_LABEL(h, 8), TOLVEX_LABEL(h, 9), TOLVEX_LABEL(h, A), TOLVEX_LABEL(h, B),            \
        TOLVEX_LABEL(h, C), TOLVEX_LABEL(h, D), TOLVEX_LABEL(h, E), TOLVEX_LABEL(h, F)
    static void* const handlers[256] = {
        TOLVEX_LABEL_ROW(0), TOLVEX_LABEL_ROW(1), TOLVEX_LABEL_ROW(2), TOLVEX_LABEL_ROW(3),
        TOLVEX_LABEL_ROW(4), TOLVEX_LABEL_ROW(5), TOLVEX_LABEL_ROW(6), TOLVEX_LABEL_ROW(7),
        TOLVEX_LABEL_ROW(8), TOLVEX_LABEL_ROW(9), TOLVEX_LABEL_ROW(A), TOLVEX_LABEL_ROW(B),
        TOLVEX_LABEL_ROW(C), TOLVEX_LABEL_ROW(D), TOLVEX_LABEL_ROW(E), TOLVEX_LABEL_ROW(F)};
#undef TOLVEX_LABEL_ROW
#undef TOLVEX_LABEL
#define NEXT_INSTRUCTION goto* handlers[fetch_opcode(b, r)]
#define DISPATCH_BEGIN NEXT_INSTRUCTION;
#define DISPATCH_END                                                                               \
    finished:
#define INSTRUCTION(code, ...)                                                                     \
    static_assert(!opcode_table[code].undefined);                                                  \
    opcode_##code : __VA_ARGS__;                                                                   \
    overdue += opcode_cycles[code];                                                                \
    if (overdue >= 0) goto finished;                                                               \
    NEXT_INSTRUCTION;
#define UNDEFINED(code)                                                                            \
    static_assert(opcode_table[code].undefined);                                                   \
    opcode_##code:;
#else
#define NEXT_INSTRUCTION continue
#define DISPATCH_BEGIN                                                                             \
    do {                                                                                           \
        switch (fetch_opcode(b, r)) {
#define DISPATCH_END                                                                               \
    break;                                                                                         \
    }                                                                                              \
    }                                                                                              \
    while (!undefined && overdue < 0)                                                              \
        ;
#define INSTRUCTION(code, ...)                                                                     \
    static_assert(!opcode_table[code].undefined);                                                  \
    case code:                                                                                     \
        __VA_ARGS__;                                                                               \
        overdue += opcode_cycles[code];                                                            \
        NEXT_INSTRUCTION;
#define UNDEFINED(code)                                                                            \
    static_assert(opcode_table[code].undefined);                                                   \
    case code:;
#endif
    DISPATCH_BEGIN
#include "core/cpu_instruction_list.h"
    if (allowance > 0) {
        --allowance;
        NEXT_INSTRUCTION;
    }
    undefined = true;
    DISPATCH_END
    regs = r;
    cycles_left = -overdue;
    undefined_allowance = allowance;
    return undefined;
#undef UNDEFINED
#undef INSTRUCTION
#undef DISPATCH_END
#undef DISPATCH_BEGIN
#undef NEXT_INSTRUCTION
}
#if TOLVEX_THREADED_DISPATCH
#pragma GCC diagnostic pop
#endif

// Runs the one instruction at PC; returns its cycles (2-12), or -1 for an undefined opcode,
// after which only the opcode has been read and PC is one past it. A plain switch with none of
// the run's counting, so that it inlines into its caller: the single step costs what the
// instruction costs.
template <class Bus>
[[gnu::always_inline]] inline int cpu_step(Bus& b, CpuRegs& r) {
#define INSTRUCTION(code, ...)                                                                     \
    case code:                                                                                     \
        __VA_ARGS__;                                                                               \
        return opcode_cycles[code];
#define UNDEFINED(code) case code:;
    switch (fetch_byte(b, r)) {
#include "core/cpu_instruction_list.h"
        break;
    }
    return -1;
#undef UNDEFINED
#undef INSTRUCTION
}

} // namespace tolvex
