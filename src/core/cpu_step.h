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

// The instructions are listed once, below, and compiled into one of two dispatches. With GCC
// and Clang each instruction ends in its own jump through a table of label addresses, which
// the host predicts better than one shared jump, and with its cycle count as a constant; the
// portable build (TOLVEX_PORTABLE_DISPATCH) uses a switch in a loop.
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
// Control goes from an opcode fetch to that opcode's body, then to the cycle count, and from there
// to the next fetch or to the common exit. `regs`, `cycles_left` and `undefined_allowance` keep
// their entry values until that exit, so code reached through the bus during the run would not see
// current values in them. The bus is taken by value, but its copies refer to the same machine and
// the same RAM.
template <class Bus>
bool run_instructions(Bus bus, CpuRegs& regs, int32_t& cycles_left, int32_t& undefined_allowance) {
    // The instruction lines below name the bus `b` and the registers `r`, as the helpers above do;
    // both are locals of this run.
    Bus b = bus;
    CpuRegs r = regs;
    // Counted up to 0, so that the sign of the sum ends the run without a comparison.
    int32_t overdue = -cycles_left;
    // Zero or less means that the first undefined opcode ends the run.
    int32_t allowance = undefined_allowance;
    // Set in one place, after the list of undefined codes. It is the return value, and in the
    // switch dispatch it also ends the loop.
    bool undefined = false;
#if TOLVEX_THREADED_DISPATCH
// The two hex digits are pasted into a label name, so (4, F) gives the address of `opcode_0x4F`.
// The instruction lines paste their code the same way, so they must spell it with two uppercase
// digits; `0x4f` would make a different label and the table would not compile.
#define TOLVEX_LABEL(high, low) &&opcode_0x##high##low
// One row holds the sixteen codes that share a high digit, in order of the low digit; the order
// matters because the table is indexed by opcode.
#define TOLVEX_LABEL_ROW(h)                                                                        \
    TOLVEX_LABEL(h, 0), TOLVEX_LABEL(h, 1), TOLVEX_LABEL(h, 2), TOLVEX_LABEL(h, 3),                \
        TOLVEX_LABEL(h, 4), TOLVEX_LABEL(h, 5), TOLVEX_LABEL(h, 6), TOLVEX_LABEL(h, 7),            \
        TOLVEX_LABEL(h, 8), TOLVEX_LABEL(h, 9), TOLVEX_LABEL(h, A), TOLVEX_LABEL(h, B),            \
        TOLVEX_LABEL(h, C), TOLVEX_LABEL(h, D), TOLVEX_LABEL(h, E), TOLVEX_LABEL(h, F)
    // The entry's position is the opcode: 0x4F lies in row 4, column 15, at index 79. All 256
    // labels have to exist, so a code left out of both lists below is a compile error. The index
    // is not tested, which relies on the bus returning an opcode as a value of 0-255.
    static void* const handlers[256] = {
        TOLVEX_LABEL_ROW(0), TOLVEX_LABEL_ROW(1), TOLVEX_LABEL_ROW(2), TOLVEX_LABEL_ROW(3),
        TOLVEX_LABEL_ROW(4), TOLVEX_LABEL_ROW(5), TOLVEX_LABEL_ROW(6), TOLVEX_LABEL_ROW(7),
        TOLVEX_LABEL_ROW(8), TOLVEX_LABEL_ROW(9), TOLVEX_LABEL_ROW(A), TOLVEX_LABEL_ROW(B),
        TOLVEX_LABEL_ROW(C), TOLVEX_LABEL_ROW(D), TOLVEX_LABEL_ROW(E), TOLVEX_LABEL_ROW(F)};
#undef TOLVEX_LABEL_ROW
#undef TOLVEX_LABEL
// Fetches and jumps in one step. Expanding it at the end of each instruction is what gives each
// its own jump.
#define NEXT_INSTRUCTION goto* handlers[fetch_opcode(b, r)]
// The first jump is made without looking at `overdue`, so an instruction runs even when
// `cycles_left` comes in at 0 or below.
#define DISPATCH_BEGIN NEXT_INSTRUCTION;
// The label is reached by a jump when the cycles are used up, and by falling into it after an
// undefined opcode has ended the run.
#define DISPATCH_END                                                                               \
    finished:
// The assertion ties this list to `opcode_table`: a code that the table marks undefined cannot be
// given a body. The cycles depend on the opcode alone, so a branch costs the same taken or not.
// They are added after the body, and the test follows at once, so an instruction is always
// completed before the run can stop.
#define INSTRUCTION(code, ...)                                                                     \
    static_assert(!opcode_table[code].undefined);                                                  \
    opcode_##code : __VA_ARGS__;                                                                   \
    overdue += opcode_cycles[code];                                                                \
    if (overdue >= 0) goto finished;                                                               \
    NEXT_INSTRUCTION;
// A bare label with an empty statement. Consecutive ones fall through to the code after the last,
// so they must stay together at the end of the list, with the allowance test directly behind them.
// No cycles are added on this path.
#define UNDEFINED(code)                                                                            \
    static_assert(opcode_table[code].undefined);                                                   \
    opcode_##code:;
#else
// Inside the switch, `continue` belongs to the enclosing `do` loop and goes to its condition,
// which is where this dispatch decides whether to stop.
#define NEXT_INSTRUCTION continue
// The `do` loop tests after its body, which gives the first instruction its run without a test.
// The braces opened here are closed by `DISPATCH_END`, so the two macros only work as a pair.
#define DISPATCH_BEGIN                                                                             \
    do {                                                                                           \
        switch (fetch_opcode(b, r)) {
// The `break` leaves the switch after an undefined opcode has ended the run; the condition then
// finds `undefined` set and the loop stops. Defined instructions come to the same condition
// through `continue`.
#define DISPATCH_END                                                                               \
    break;                                                                                         \
    }                                                                                              \
    }                                                                                              \
    while (!undefined && overdue < 0)                                                              \
        ;
// Same body and same cycle count as in the threaded form, but the stop test is left to the loop
// condition. A body that declares an initialised variable needs braces of its own, since the later
// case labels would otherwise jump past the initialisation. A code listed twice is a duplicate
// case and does not compile.
#define INSTRUCTION(code, ...)                                                                     \
    static_assert(!opcode_table[code].undefined);                                                  \
    case code:                                                                                     \
        __VA_ARGS__;                                                                               \
        overdue += opcode_cycles[code];                                                            \
        NEXT_INSTRUCTION;
// Stacked case labels, with the same fall-through as the threaded form.
#define UNDEFINED(code)                                                                            \
    static_assert(opcode_table[code].undefined);                                                   \
    case code:;
#endif
    // In the bodies, the address helper moves PC past the operand, then the bus is read, and the
    // operation sets the flags last. Stores pass address and value as two arguments, whose order
    // C++ leaves open; it makes no difference, because the address helper changes only PC and
    // `op_load` or `op_clr` only CC. For example, 0x97 with operand 0x40 and A = 0x80 writes 0x80
    // to 0x0040, sets N and clears Z and V. Comparisons and bit tests call the same operations and
    // drop the result.
    DISPATCH_BEGIN
    INSTRUCTION(0x01, ;) // NOP
    INSTRUCTION(0x04, op_lsrd(r);)
    INSTRUCTION(0x05, op_asld(r);)
    INSTRUCTION(0x06, r.cc = r.a;) // TAP: all eight bits
    INSTRUCTION(0x07, r.a = r.cc;) // TPA
    INSTRUCTION(0x08, op_inx(r);)
    INSTRUCTION(0x09, op_dex(r);)
    INSTRUCTION(0x0A, r.cc &= ~cc_v;)
    INSTRUCTION(0x0B, r.cc |= cc_v;)
    INSTRUCTION(0x0C, r.cc &= ~cc_c;)
    INSTRUCTION(0x0D, r.cc |= cc_c;)
    INSTRUCTION(0x0E, r.cc &= ~cc_i;)
    INSTRUCTION(0x0F, r.cc |= cc_i;)

    INSTRUCTION(0x10, r.a = op_sub(r, r.a, r.b);) // SBA
    INSTRUCTION(0x11, op_sub(r, r.a, r.b);)       // CBA
    INSTRUCTION(0x16, r.b = op_load(r, r.a);)     // TAB
    INSTRUCTION(0x17, r.a = op_load(r, r.b);)     // TBA
    INSTRUCTION(0x19, op_daa(r);)
    INSTRUCTION(0x1B, r.a = op_add(r, r.a, r.b);) // ABA

    INSTRUCTION(0x20, branch_if(b, r, branch_condition(r.cc, 0x20));)
    INSTRUCTION(0x21, branch_if(b, r, branch_condition(r.cc, 0x21));)
    INSTRUCTION(0x22, branch_if(b, r, branch_condition(r.cc, 0x22));)
    INSTRUCTION(0x23, branch_if(b, r, branch_condition(r.cc, 0x23));)
    INSTRUCTION(0x24, branch_if(b, r, branch_condition(r.cc, 0x24));)
    INSTRUCTION(0x25, branch_if(b, r, branch_condition(r.cc, 0x25));)
    INSTRUCTION(0x26, branch_if(b, r, branch_condition(r.cc, 0x26));)
    INSTRUCTION(0x27, branch_if(b, r, branch_condition(r.cc, 0x27));)
    INSTRUCTION(0x28, branch_if(b, r, branch_condition(r.cc, 0x28));)
    INSTRUCTION(0x29, branch_if(b, r, branch_condition(r.cc, 0x29));)
    INSTRUCTION(0x2A, branch_if(b, r, branch_condition(r.cc, 0x2A));)
    INSTRUCTION(0x2B, branch_if(b, r, branch_condition(r.cc, 0x2B));)
    INSTRUCTION(0x2C, branch_if(b, r, branch_condition(r.cc, 0x2C));)
    INSTRUCTION(0x2D, branch_if(b, r, branch_condition(r.cc, 0x2D));)
    INSTRUCTION(0x2E, branch_if(b, r, branch_condition(r.cc, 0x2E));)
    INSTRUCTION(0x2F, branch_if(b, r, branch_condition(r.cc, 0x2F));)

    INSTRUCTION(0x30, r.x = static_cast<uint16_t>(r.sp + 1);)  // TSX
    INSTRUCTION(0x31, ++r.sp;)                                 // INS
    INSTRUCTION(0x32, r.a = pull8(b, r);)                      // PULA
    INSTRUCTION(0x33, r.b = pull8(b, r);)                      // PULB
    INSTRUCTION(0x34, --r.sp;)                                 // DES
    INSTRUCTION(0x35, r.sp = static_cast<uint16_t>(r.x - 1);)  // TXS
    INSTRUCTION(0x36, push8(b, r, r.a);)                       // PSHA
    INSTRUCTION(0x37, push8(b, r, r.b);)                       // PSHB
    INSTRUCTION(0x38, r.x = pull16(b, r);)                     // PULX
    INSTRUCTION(0x39, r.pc = pull16(b, r);)                    // RTS
    INSTRUCTION(0x3A, r.x = static_cast<uint16_t>(r.x + r.b);) // ABX
    INSTRUCTION(0x3B, unstack_registers(b, r);)                // RTI
    INSTRUCTION(0x3C, push16(b, r, r.x);)                      // PSHX
    INSTRUCTION(0x3D, op_mul(r);)
    INSTRUCTION(0x3E, ;) // WAI: only its cycles; it neither stacks nor waits
    INSTRUCTION(0x3F,    // SWI, whatever I is
                stack_registers(b, r);
                r.cc |= cc_i; r.pc = b.read16(swi_vector);)

    // 0x40-0x5F: accumulators A and B
    INSTRUCTION(0x40, r.a = op_neg(r, r.a);)
    INSTRUCTION(0x43, r.a = op_com(r, r.a);)
    INSTRUCTION(0x44, r.a = op_lsr(r, r.a);)
    INSTRUCTION(0x46, r.a = op_ror(r, r.a);)
    INSTRUCTION(0x47, r.a = op_asr(r, r.a);)
    INSTRUCTION(0x48, r.a = op_asl(r, r.a);)
    INSTRUCTION(0x49, r.a = op_rol(r, r.a);)
    INSTRUCTION(0x4A, r.a = op_dec(r, r.a);)
    INSTRUCTION(0x4C, r.a = op_inc(r, r.a);)
    INSTRUCTION(0x4D, op_tst(r, r.a);)
    INSTRUCTION(0x4F, r.a = op_clr(r);)
    INSTRUCTION(0x50, r.b = op_neg(r, r.b);)
    INSTRUCTION(0x53, r.b = op_com(r, r.b);)
    INSTRUCTION(0x54, r.b = op_lsr(r, r.b);)
    INSTRUCTION(0x56, r.b = op_ror(r, r.b);)
    INSTRUCTION(0x57, r.b = op_asr(r, r.b);)
    INSTRUCTION(0x58, r.b = op_asl(r, r.b);)
    INSTRUCTION(0x59, r.b = op_rol(r, r.b);)
    INSTRUCTION(0x5A, r.b = op_dec(r, r.b);)
    INSTRUCTION(0x5C, r.b = op_inc(r, r.b);)
    INSTRUCTION(0x5D, op_tst(r, r.b);)
    INSTRUCTION(0x5F, r.b = op_clr(r);)

    // 0x60-0x7F: memory, indexed then extended; CLR writes without reading
    INSTRUCTION(0x60, modify_memory<op_neg>(b, r, ea_indexed(b, r));)
    INSTRUCTION(0x63, modify_memory<op_com>(b, r, ea_indexed(b, r));)
    INSTRUCTION(0x64, modify_memory<op_lsr>(b, r, ea_indexed(b, r));)
    INSTRUCTION(0x66, modify_memory<op_ror>(b, r, ea_indexed(b, r));)
    INSTRUCTION(0x67, modify_memory<op_asr>(b, r, ea_indexed(b, r));)
    INSTRUCTION(0x68, modify_memory<op_asl>(b, r, ea_indexed(b, r));)
    INSTRUCTION(0x69, modify_memory<op_rol>(b, r, ea_indexed(b, r));)
    INSTRUCTION(0x6A, modify_memory<op_dec>(b, r, ea_indexed(b, r));)
    INSTRUCTION(0x6C, modify_memory<op_inc>(b, r, ea_indexed(b, r));)
    INSTRUCTION(0x6D, op_tst(r, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0x6E, r.pc = ea_indexed(b, r);) // JMP
    INSTRUCTION(0x6F, b.write(ea_indexed(b, r), op_clr(r));)
    INSTRUCTION(0x70, modify_memory<op_neg>(b, r, ea_extended(b, r));)
    INSTRUCTION(0x73, modify_memory<op_com>(b, r, ea_extended(b, r));)
    INSTRUCTION(0x74, modify_memory<op_lsr>(b, r, ea_extended(b, r));)
    INSTRUCTION(0x76, modify_memory<op_ror>(b, r, ea_extended(b, r));)
    INSTRUCTION(0x77, modify_memory<op_asr>(b, r, ea_extended(b, r));)
    INSTRUCTION(0x78, modify_memory<op_asl>(b, r, ea_extended(b, r));)
    INSTRUCTION(0x79, modify_memory<op_rol>(b, r, ea_extended(b, r));)
    INSTRUCTION(0x7A, modify_memory<op_dec>(b, r, ea_extended(b, r));)
    INSTRUCTION(0x7C, modify_memory<op_inc>(b, r, ea_extended(b, r));)
    INSTRUCTION(0x7D, op_tst(r, b.read(ea_extended(b, r)));)
    INSTRUCTION(0x7E, r.pc = ea_extended(b, r);) // JMP
    INSTRUCTION(0x7F, b.write(ea_extended(b, r), op_clr(r));)

    // 0x80-0x8F: A, immediate
    INSTRUCTION(0x80, r.a = op_sub(r, r.a, fetch_byte(b, r));)
    INSTRUCTION(0x81, op_sub(r, r.a, fetch_byte(b, r));)
    INSTRUCTION(0x82, r.a = op_sbc(r, r.a, fetch_byte(b, r));)
    INSTRUCTION(0x83, set_reg_d(r, op_sub16(r, reg_d(r), fetch_word(b, r)));)
    INSTRUCTION(0x84, r.a = op_and(r, r.a, fetch_byte(b, r));)
    INSTRUCTION(0x85, op_and(r, r.a, fetch_byte(b, r));)
    INSTRUCTION(0x86, r.a = op_load(r, fetch_byte(b, r));)
    INSTRUCTION(0x88, r.a = op_eor(r, r.a, fetch_byte(b, r));)
    INSTRUCTION(0x89, r.a = op_adc(r, r.a, fetch_byte(b, r));)
    INSTRUCTION(0x8A, r.a = op_ora(r, r.a, fetch_byte(b, r));)
    INSTRUCTION(0x8B, r.a = op_add(r, r.a, fetch_byte(b, r));)
    INSTRUCTION(0x8C, op_sub16(r, r.x, fetch_word(b, r));)
    INSTRUCTION(0x8D, branch_to_subroutine(b, r);)
    INSTRUCTION(0x8E, r.sp = op_load16(r, fetch_word(b, r));)
    // 0x90-0x9F: A, direct
    INSTRUCTION(0x90, r.a = op_sub(r, r.a, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0x91, op_sub(r, r.a, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0x92, r.a = op_sbc(r, r.a, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0x93, set_reg_d(r, op_sub16(r, reg_d(r), b.read16_direct(ea_direct(b, r))));)
    INSTRUCTION(0x94, r.a = op_and(r, r.a, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0x95, op_and(r, r.a, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0x96, r.a = op_load(r, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0x97, b.write_direct(ea_direct(b, r), op_load(r, r.a));)
    INSTRUCTION(0x98, r.a = op_eor(r, r.a, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0x99, r.a = op_adc(r, r.a, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0x9A, r.a = op_ora(r, r.a, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0x9B, r.a = op_add(r, r.a, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0x9C, op_sub16(r, r.x, b.read16_direct(ea_direct(b, r)));)
    INSTRUCTION(0x9D, jump_to_subroutine(b, r, ea_direct(b, r));)
    INSTRUCTION(0x9E, r.sp = op_load16(r, b.read16_direct(ea_direct(b, r)));)
    INSTRUCTION(0x9F, b.write16_direct(ea_direct(b, r), op_load16(r, r.sp));)
    // 0xA0-0xAF: A, indexed
    INSTRUCTION(0xA0, r.a = op_sub(r, r.a, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xA1, op_sub(r, r.a, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xA2, r.a = op_sbc(r, r.a, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xA3, set_reg_d(r, op_sub16(r, reg_d(r), b.read16(ea_indexed(b, r))));)
    INSTRUCTION(0xA4, r.a = op_and(r, r.a, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xA5, op_and(r, r.a, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xA6, r.a = op_load(r, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xA7, b.write(ea_indexed(b, r), op_load(r, r.a));)
    INSTRUCTION(0xA8, r.a = op_eor(r, r.a, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xA9, r.a = op_adc(r, r.a, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xAA, r.a = op_ora(r, r.a, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xAB, r.a = op_add(r, r.a, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xAC, op_sub16(r, r.x, b.read16(ea_indexed(b, r)));)
    INSTRUCTION(0xAD, jump_to_subroutine(b, r, ea_indexed(b, r));)
    INSTRUCTION(0xAE, r.sp = op_load16(r, b.read16(ea_indexed(b, r)));)
    INSTRUCTION(0xAF, b.write16(ea_indexed(b, r), op_load16(r, r.sp));)
    // 0xB0-0xBF: A, extended
    INSTRUCTION(0xB0, r.a = op_sub(r, r.a, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xB1, op_sub(r, r.a, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xB2, r.a = op_sbc(r, r.a, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xB3, set_reg_d(r, op_sub16(r, reg_d(r), b.read16(ea_extended(b, r))));)
    INSTRUCTION(0xB4, r.a = op_and(r, r.a, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xB5, op_and(r, r.a, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xB6, r.a = op_load(r, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xB7, b.write(ea_extended(b, r), op_load(r, r.a));)
    INSTRUCTION(0xB8, r.a = op_eor(r, r.a, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xB9, r.a = op_adc(r, r.a, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xBA, r.a = op_ora(r, r.a, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xBB, r.a = op_add(r, r.a, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xBC, op_sub16(r, r.x, b.read16(ea_extended(b, r)));)
    INSTRUCTION(0xBD, jump_to_subroutine(b, r, ea_extended(b, r));)
    INSTRUCTION(0xBE, r.sp = op_load16(r, b.read16(ea_extended(b, r)));)
    INSTRUCTION(0xBF, b.write16(ea_extended(b, r), op_load16(r, r.sp));)
    // 0xC0-0xCF: B, immediate
    INSTRUCTION(0xC0, r.b = op_sub(r, r.b, fetch_byte(b, r));)
    INSTRUCTION(0xC1, op_sub(r, r.b, fetch_byte(b, r));)
    INSTRUCTION(0xC2, r.b = op_sbc(r, r.b, fetch_byte(b, r));)
    INSTRUCTION(0xC3, set_reg_d(r, op_add16(r, reg_d(r), fetch_word(b, r)));)
    INSTRUCTION(0xC4, r.b = op_and(r, r.b, fetch_byte(b, r));)
    INSTRUCTION(0xC5, op_and(r, r.b, fetch_byte(b, r));)
    INSTRUCTION(0xC6, r.b = op_load(r, fetch_byte(b, r));)
    INSTRUCTION(0xC8, r.b = op_eor(r, r.b, fetch_byte(b, r));)
    INSTRUCTION(0xC9, r.b = op_adc(r, r.b, fetch_byte(b, r));)
    INSTRUCTION(0xCA, r.b = op_ora(r, r.b, fetch_byte(b, r));)
    INSTRUCTION(0xCB, r.b = op_add(r, r.b, fetch_byte(b, r));)
    INSTRUCTION(0xCC, set_reg_d(r, op_load16(r, fetch_word(b, r)));)
    INSTRUCTION(0xCE, r.x = op_load16(r, fetch_word(b, r));)
    // 0xD0-0xDF: B, direct
    INSTRUCTION(0xD0, r.b = op_sub(r, r.b, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0xD1, op_sub(r, r.b, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0xD2, r.b = op_sbc(r, r.b, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0xD3, set_reg_d(r, op_add16(r, reg_d(r), b.read16_direct(ea_direct(b, r))));)
    INSTRUCTION(0xD4, r.b = op_and(r, r.b, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0xD5, op_and(r, r.b, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0xD6, r.b = op_load(r, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0xD7, b.write_direct(ea_direct(b, r), op_load(r, r.b));)
    INSTRUCTION(0xD8, r.b = op_eor(r, r.b, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0xD9, r.b = op_adc(r, r.b, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0xDA, r.b = op_ora(r, r.b, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0xDB, r.b = op_add(r, r.b, b.read_direct(ea_direct(b, r)));)
    INSTRUCTION(0xDC, set_reg_d(r, op_load16(r, b.read16_direct(ea_direct(b, r))));)
    INSTRUCTION(0xDD, b.write16_direct(ea_direct(b, r), op_load16(r, reg_d(r)));)
    INSTRUCTION(0xDE, r.x = op_load16(r, b.read16_direct(ea_direct(b, r)));)
    INSTRUCTION(0xDF, b.write16_direct(ea_direct(b, r), op_load16(r, r.x));)
    // 0xE0-0xEF: B, indexed
    INSTRUCTION(0xE0, r.b = op_sub(r, r.b, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xE1, op_sub(r, r.b, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xE2, r.b = op_sbc(r, r.b, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xE3, set_reg_d(r, op_add16(r, reg_d(r), b.read16(ea_indexed(b, r))));)
    INSTRUCTION(0xE4, r.b = op_and(r, r.b, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xE5, op_and(r, r.b, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xE6, r.b = op_load(r, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xE7, b.write(ea_indexed(b, r), op_load(r, r.b));)
    INSTRUCTION(0xE8, r.b = op_eor(r, r.b, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xE9, r.b = op_adc(r, r.b, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xEA, r.b = op_ora(r, r.b, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xEB, r.b = op_add(r, r.b, b.read(ea_indexed(b, r)));)
    INSTRUCTION(0xEC, set_reg_d(r, op_load16(r, b.read16(ea_indexed(b, r))));)
    INSTRUCTION(0xED, b.write16(ea_indexed(b, r), op_load16(r, reg_d(r)));)
    INSTRUCTION(0xEE, r.x = op_load16(r, b.read16(ea_indexed(b, r)));)
    INSTRUCTION(0xEF, b.write16(ea_indexed(b, r), op_load16(r, r.x));)
    // 0xF0-0xFF: B, extended
    INSTRUCTION(0xF0, r.b = op_sub(r, r.b, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xF1, op_sub(r, r.b, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xF2, r.b = op_sbc(r, r.b, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xF3, set_reg_d(r, op_add16(r, reg_d(r), b.read16(ea_extended(b, r))));)
    INSTRUCTION(0xF4, r.b = op_and(r, r.b, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xF5, op_and(r, r.b, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xF6, r.b = op_load(r, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xF7, b.write(ea_extended(b, r), op_load(r, r.b));)
    INSTRUCTION(0xF8, r.b = op_eor(r, r.b, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xF9, r.b = op_adc(r, r.b, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xFA, r.b = op_ora(r, r.b, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xFB, r.b = op_add(r, r.b, b.read(ea_extended(b, r)));)
    INSTRUCTION(0xFC, set_reg_d(r, op_load16(r, b.read16(ea_extended(b, r))));)
    INSTRUCTION(0xFD, b.write16(ea_extended(b, r), op_load16(r, reg_d(r)));)
    INSTRUCTION(0xFE, r.x = op_load16(r, b.read16(ea_extended(b, r)));)
    INSTRUCTION(0xFF, b.write16(ea_extended(b, r), op_load16(r, r.x));)

    // The 36 undefined codes.
    UNDEFINED(0x00)
    UNDEFINED(0x02)
    UNDEFINED(0x03)
    UNDEFINED(0x12)
    UNDEFINED(0x13)
    UNDEFINED(0x14)
    UNDEFINED(0x15)
    UNDEFINED(0x18)
    UNDEFINED(0x1A)
    UNDEFINED(0x1C)
    UNDEFINED(0x1D)
    UNDEFINED(0x1E)
    UNDEFINED(0x1F)
    UNDEFINED(0x41)
    UNDEFINED(0x42)
    UNDEFINED(0x45)
    UNDEFINED(0x4B)
    UNDEFINED(0x4E)
    UNDEFINED(0x51)
    UNDEFINED(0x52)
    UNDEFINED(0x55)
    UNDEFINED(0x5B)
    UNDEFINED(0x5E)
    UNDEFINED(0x61)
    UNDEFINED(0x62)
    UNDEFINED(0x65)
    UNDEFINED(0x6B)
    UNDEFINED(0x71)
    UNDEFINED(0x72)
    UNDEFINED(0x75)
    UNDEFINED(0x7B)
    UNDEFINED(0x87)
    UNDEFINED(0x8F)
    UNDEFINED(0xC7)
    UNDEFINED(0xCD)
    UNDEFINED(0xCF)
    if (allowance > 0) {
        // The fetch has already moved PC past the opcode, so spending one from the allowance is
        // all it takes to skip it as a single byte. With an allowance of 2 and three undefined
        // bytes in a row, the first two are skipped and the third ends the run.
        --allowance;
        // `overdue` has not changed, so a skipped byte brings the next event no closer.
        NEXT_INSTRUCTION;
    }
    // Reached with the allowance used up. Apart from PC, the registers are as the previous
    // instruction left them.
    undefined = true;
    // Both dispatches meet here, whichever way the run ended, so the write-back below is the one
    // place where results reach the caller.
    DISPATCH_END
    regs = r;
    // The last instruction may run past the event, and the excess comes back as a negative count.
    // From 10 cycles, three instructions of 4 take `overdue` from -10 to -6, -2 and 2, and the
    // caller gets -2.
    cycles_left = -overdue;
    // What is left of the allowance carries over if the caller passes the same variable to the
    // next run.
    undefined_allowance = allowance;
    // False means that the run ended because its cycles were used up.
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

// Runs the one instruction at PC; returns its cycles (2-12), or -1 for an undefined opcode.
template <class Bus>
int cpu_step(Bus& b, CpuRegs& r) {
    // With 1 cycle left `overdue` starts at -1, and even the shortest instruction brings it to 1,
    // which ends the run.
    int32_t left = 1; // every instruction takes at least 2 cycles, so exactly one runs
    // No allowance, so an undefined opcode is reported at once instead of being skipped, which
    // would let a second instruction run.
    int32_t no_undefined = 0;
    // After -1, PC in `r` is one past the undefined opcode; a caller that wants the opcode's own
    // address has to step back by one.
    if (run_instructions(b, r, left, no_undefined)) return -1;
    // The cycles taken are the start value less what remains: a 4-cycle instruction leaves `left`
    // at -3, and 1 - (-3) gives 4.
    return 1 - left;
}

} // namespace tolvex
