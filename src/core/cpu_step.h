// The instruction executor. It lives in a header so that the run loop can inline it into its
// loop: this is the program's hot path.
#pragma once

#include "core/cpu_operations.h"
#include "core/cpu_stack.h"
#include "core/memory.h"
#include "core/opcode_table.h"
#include "core/run_loop.h"
#include "state/cpu_regs.h"
#include "state/machine.h"

#include <cstdint>

namespace tolvex {

// Operand fetches; each steps PC past what it reads.
inline uint8_t fetch_byte(Machine& m, CpuRegs& r) {
    return mem_read(m, r.pc++);
}

inline uint16_t fetch_word(Machine& m, CpuRegs& r) {
    const uint16_t value = mem_read16(m, r.pc);
    r.pc = static_cast<uint16_t>(r.pc + 2);
    return value;
}

inline uint16_t ea_direct(Machine& m, CpuRegs& r) {
    return fetch_byte(m, r);
}
inline uint16_t ea_indexed(Machine& m, CpuRegs& r) {
    return static_cast<uint16_t>(r.x + fetch_byte(m, r));
}
inline uint16_t ea_extended(Machine& m, CpuRegs& r) {
    return fetch_word(m, r);
}

// Read-modify-write on memory: one read of `ea`, then one write.
template <uint8_t (*operation)(CpuRegs&, uint8_t)>
inline void modify_memory(Machine& m, CpuRegs& r, uint16_t ea) {
    mem_write(m, ea, operation(r, mem_read(m, ea)));
}

// A branch not taken steps over its offset without reading it.
inline void branch_if(Machine& m, CpuRegs& r, bool taken) {
    if (!taken) {
        ++r.pc;
        return;
    }
    const auto offset = static_cast<int8_t>(fetch_byte(m, r));
    r.pc = static_cast<uint16_t>(r.pc + offset);
}

inline void branch_to_subroutine(Machine& m, CpuRegs& r) {
    const auto offset = static_cast<int8_t>(fetch_byte(m, r));
    push16(m, r, r.pc);
    r.pc = static_cast<uint16_t>(r.pc + offset);
}

// The operand is fetched before the push, so the return address is past it.
inline void jump_to_subroutine(Machine& m, CpuRegs& r, uint16_t ea) {
    push16(m, r, r.pc);
    r.pc = ea;
}

// Runs the instruction at PC on the registers `r`; returns its cycles, or -1 for an undefined
// opcode, after which only the opcode has been read and PC is one past it. The run loop keeps
// `r` in a local across a whole budget, so the registers stay in host registers instead of
// being reloaded after every RAM write (a byte store may alias anything in `Machine`).
[[gnu::always_inline]] inline int cpu_step(Machine& m, CpuRegs& r) {
    const uint8_t op = fetch_byte(m, r);
    switch (op) {
    case 0x01: break; // NOP
    case 0x04: op_lsrd(r); break;
    case 0x05: op_asld(r); break;
    case 0x06: r.cc = r.a; break; // TAP: all eight bits
    case 0x07: r.a = r.cc; break; // TPA
    case 0x08: op_inx(r); break;
    case 0x09: op_dex(r); break;
    case 0x0A: r.cc &= ~cc_v; break;
    case 0x0B: r.cc |= cc_v; break;
    case 0x0C: r.cc &= ~cc_c; break;
    case 0x0D: r.cc |= cc_c; break;
    case 0x0E: r.cc &= ~cc_i; break;
    case 0x0F: r.cc |= cc_i; break;

    case 0x10: r.a = op_sub(r, r.a, r.b); break; // SBA
    case 0x11: op_sub(r, r.a, r.b); break;       // CBA
    case 0x16: r.b = op_load(r, r.a); break;     // TAB
    case 0x17: r.a = op_load(r, r.b); break;     // TBA
    case 0x19: op_daa(r); break;
    case 0x1B: r.a = op_add(r, r.a, r.b); break; // ABA

    case 0x20: branch_if(m, r, branch_condition(r.cc, 0x20)); break;
    case 0x21: branch_if(m, r, branch_condition(r.cc, 0x21)); break;
    case 0x22: branch_if(m, r, branch_condition(r.cc, 0x22)); break;
    case 0x23: branch_if(m, r, branch_condition(r.cc, 0x23)); break;
    case 0x24: branch_if(m, r, branch_condition(r.cc, 0x24)); break;
    case 0x25: branch_if(m, r, branch_condition(r.cc, 0x25)); break;
    case 0x26: branch_if(m, r, branch_condition(r.cc, 0x26)); break;
    case 0x27: branch_if(m, r, branch_condition(r.cc, 0x27)); break;
    case 0x28: branch_if(m, r, branch_condition(r.cc, 0x28)); break;
    case 0x29: branch_if(m, r, branch_condition(r.cc, 0x29)); break;
    case 0x2A: branch_if(m, r, branch_condition(r.cc, 0x2A)); break;
    case 0x2B: branch_if(m, r, branch_condition(r.cc, 0x2B)); break;
    case 0x2C: branch_if(m, r, branch_condition(r.cc, 0x2C)); break;
    case 0x2D: branch_if(m, r, branch_condition(r.cc, 0x2D)); break;
    case 0x2E: branch_if(m, r, branch_condition(r.cc, 0x2E)); break;
    case 0x2F: branch_if(m, r, branch_condition(r.cc, 0x2F)); break;

    case 0x30: r.x = static_cast<uint16_t>(r.sp + 1); break;  // TSX
    case 0x31: ++r.sp; break;                                 // INS
    case 0x32: r.a = pull8(m, r); break;                      // PULA
    case 0x33: r.b = pull8(m, r); break;                      // PULB
    case 0x34: --r.sp; break;                                 // DES
    case 0x35: r.sp = static_cast<uint16_t>(r.x - 1); break;  // TXS
    case 0x36: push8(m, r, r.a); break;                       // PSHA
    case 0x37: push8(m, r, r.b); break;                       // PSHB
    case 0x38: r.x = pull16(m, r); break;                     // PULX
    case 0x39: r.pc = pull16(m, r); break;                    // RTS
    case 0x3A: r.x = static_cast<uint16_t>(r.x + r.b); break; // ABX
    case 0x3B: unstack_registers(m, r); break;                // RTI
    case 0x3C: push16(m, r, r.x); break;                      // PSHX
    case 0x3D: op_mul(r); break;
    case 0x3E: break; // WAI: only its cycles; it neither stacks nor waits
    case 0x3F:        // SWI, whatever I is
        stack_registers(m, r);
        r.cc |= cc_i;
        r.pc = mem_read16(m, swi_vector);
        break;

    // 0x40-0x5F: accumulators A and B
    case 0x40: r.a = op_neg(r, r.a); break;
    case 0x43: r.a = op_com(r, r.a); break;
    case 0x44: r.a = op_lsr(r, r.a); break;
    case 0x46: r.a = op_ror(r, r.a); break;
    case 0x47: r.a = op_asr(r, r.a); break;
    case 0x48: r.a = op_asl(r, r.a); break;
    case 0x49: r.a = op_rol(r, r.a); break;
    case 0x4A: r.a = op_dec(r, r.a); break;
    case 0x4C: r.a = op_inc(r, r.a); break;
    case 0x4D: op_tst(r, r.a); break;
    case 0x4F: r.a = op_clr(r); break;
    case 0x50: r.b = op_neg(r, r.b); break;
    case 0x53: r.b = op_com(r, r.b); break;
    case 0x54: r.b = op_lsr(r, r.b); break;
    case 0x56: r.b = op_ror(r, r.b); break;
    case 0x57: r.b = op_asr(r, r.b); break;
    case 0x58: r.b = op_asl(r, r.b); break;
    case 0x59: r.b = op_rol(r, r.b); break;
    case 0x5A: r.b = op_dec(r, r.b); break;
    case 0x5C: r.b = op_inc(r, r.b); break;
    case 0x5D: op_tst(r, r.b); break;
    case 0x5F: r.b = op_clr(r); break;

    // 0x60-0x7F: memory, indexed then extended; CLR writes without reading
    case 0x60: modify_memory<op_neg>(m, r, ea_indexed(m, r)); break;
    case 0x63: modify_memory<op_com>(m, r, ea_indexed(m, r)); break;
    case 0x64: modify_memory<op_lsr>(m, r, ea_indexed(m, r)); break;
    case 0x66: modify_memory<op_ror>(m, r, ea_indexed(m, r)); break;
    case 0x67: modify_memory<op_asr>(m, r, ea_indexed(m, r)); break;
    case 0x68: modify_memory<op_asl>(m, r, ea_indexed(m, r)); break;
    case 0x69: modify_memory<op_rol>(m, r, ea_indexed(m, r)); break;
    case 0x6A: modify_memory<op_dec>(m, r, ea_indexed(m, r)); break;
    case 0x6C: modify_memory<op_inc>(m, r, ea_indexed(m, r)); break;
    case 0x6D: op_tst(r, mem_read(m, ea_indexed(m, r))); break;
    case 0x6E: r.pc = ea_indexed(m, r); break; // JMP
    case 0x6F: mem_write(m, ea_indexed(m, r), op_clr(r)); break;
    case 0x70: modify_memory<op_neg>(m, r, ea_extended(m, r)); break;
    case 0x73: modify_memory<op_com>(m, r, ea_extended(m, r)); break;
    case 0x74: modify_memory<op_lsr>(m, r, ea_extended(m, r)); break;
    case 0x76: modify_memory<op_ror>(m, r, ea_extended(m, r)); break;
    case 0x77: modify_memory<op_asr>(m, r, ea_extended(m, r)); break;
    case 0x78: modify_memory<op_asl>(m, r, ea_extended(m, r)); break;
    case 0x79: modify_memory<op_rol>(m, r, ea_extended(m, r)); break;
    case 0x7A: modify_memory<op_dec>(m, r, ea_extended(m, r)); break;
    case 0x7C: modify_memory<op_inc>(m, r, ea_extended(m, r)); break;
    case 0x7D: op_tst(r, mem_read(m, ea_extended(m, r))); break;
    case 0x7E: r.pc = ea_extended(m, r); break; // JMP
    case 0x7F: mem_write(m, ea_extended(m, r), op_clr(r)); break;

    // 0x80-0x8F: A, immediate
    case 0x80: r.a = op_sub(r, r.a, fetch_byte(m, r)); break;
    case 0x81: op_sub(r, r.a, fetch_byte(m, r)); break;
    case 0x82: r.a = op_sbc(r, r.a, fetch_byte(m, r)); break;
    case 0x83: set_reg_d(r, op_sub16(r, reg_d(r), fetch_word(m, r))); break;
    case 0x84: r.a = op_and(r, r.a, fetch_byte(m, r)); break;
    case 0x85: op_and(r, r.a, fetch_byte(m, r)); break;
    case 0x86: r.a = op_load(r, fetch_byte(m, r)); break;
    case 0x88: r.a = op_eor(r, r.a, fetch_byte(m, r)); break;
    case 0x89: r.a = op_adc(r, r.a, fetch_byte(m, r)); break;
    case 0x8A: r.a = op_ora(r, r.a, fetch_byte(m, r)); break;
    case 0x8B: r.a = op_add(r, r.a, fetch_byte(m, r)); break;
    case 0x8C: op_sub16(r, r.x, fetch_word(m, r)); break;
    case 0x8D: branch_to_subroutine(m, r); break;
    case 0x8E: r.sp = op_load16(r, fetch_word(m, r)); break;
    // 0x90-0x9F: A, direct
    case 0x90: r.a = op_sub(r, r.a, mem_read(m, ea_direct(m, r))); break;
    case 0x91: op_sub(r, r.a, mem_read(m, ea_direct(m, r))); break;
    case 0x92: r.a = op_sbc(r, r.a, mem_read(m, ea_direct(m, r))); break;
    case 0x93: set_reg_d(r, op_sub16(r, reg_d(r), mem_read16(m, ea_direct(m, r)))); break;
    case 0x94: r.a = op_and(r, r.a, mem_read(m, ea_direct(m, r))); break;
    case 0x95: op_and(r, r.a, mem_read(m, ea_direct(m, r))); break;
    case 0x96: r.a = op_load(r, mem_read(m, ea_direct(m, r))); break;
    case 0x97: mem_write(m, ea_direct(m, r), op_load(r, r.a)); break;
    case 0x98: r.a = op_eor(r, r.a, mem_read(m, ea_direct(m, r))); break;
    case 0x99: r.a = op_adc(r, r.a, mem_read(m, ea_direct(m, r))); break;
    case 0x9A: r.a = op_ora(r, r.a, mem_read(m, ea_direct(m, r))); break;
    case 0x9B: r.a = op_add(r, r.a, mem_read(m, ea_direct(m, r))); break;
    case 0x9C: op_sub16(r, r.x, mem_read16(m, ea_direct(m, r))); break;
    case 0x9D: jump_to_subroutine(m, r, ea_direct(m, r)); break;
    case 0x9E: r.sp = op_load16(r, mem_read16(m, ea_direct(m, r))); break;
    case 0x9F: mem_write16(m, ea_direct(m, r), op_load16(r, r.sp)); break;
    // 0xA0-0xAF: A, indexed
    case 0xA0: r.a = op_sub(r, r.a, mem_read(m, ea_indexed(m, r))); break;
    case 0xA1: op_sub(r, r.a, mem_read(m, ea_indexed(m, r))); break;
    case 0xA2: r.a = op_sbc(r, r.a, mem_read(m, ea_indexed(m, r))); break;
    case 0xA3: set_reg_d(r, op_sub16(r, reg_d(r), mem_read16(m, ea_indexed(m, r)))); break;
    case 0xA4: r.a = op_and(r, r.a, mem_read(m, ea_indexed(m, r))); break;
    case 0xA5: op_and(r, r.a, mem_read(m, ea_indexed(m, r))); break;
    case 0xA6: r.a = op_load(r, mem_read(m, ea_indexed(m, r))); break;
    case 0xA7: mem_write(m, ea_indexed(m, r), op_load(r, r.a)); break;
    case 0xA8: r.a = op_eor(r, r.a, mem_read(m, ea_indexed(m, r))); break;
    case 0xA9: r.a = op_adc(r, r.a, mem_read(m, ea_indexed(m, r))); break;
    case 0xAA: r.a = op_ora(r, r.a, mem_read(m, ea_indexed(m, r))); break;
    case 0xAB: r.a = op_add(r, r.a, mem_read(m, ea_indexed(m, r))); break;
    case 0xAC: op_sub16(r, r.x, mem_read16(m, ea_indexed(m, r))); break;
    case 0xAD: jump_to_subroutine(m, r, ea_indexed(m, r)); break;
    case 0xAE: r.sp = op_load16(r, mem_read16(m, ea_indexed(m, r))); break;
    case 0xAF: mem_write16(m, ea_indexed(m, r), op_load16(r, r.sp)); break;
    // 0xB0-0xBF: A, extended
    case 0xB0: r.a = op_sub(r, r.a, mem_read(m, ea_extended(m, r))); break;
    case 0xB1: op_sub(r, r.a, mem_read(m, ea_extended(m, r))); break;
    case 0xB2: r.a = op_sbc(r, r.a, mem_read(m, ea_extended(m, r))); break;
    case 0xB3: set_reg_d(r, op_sub16(r, reg_d(r), mem_read16(m, ea_extended(m, r)))); break;
    case 0xB4: r.a = op_and(r, r.a, mem_read(m, ea_extended(m, r))); break;
    case 0xB5: op_and(r, r.a, mem_read(m, ea_extended(m, r))); break;
    case 0xB6: r.a = op_load(r, mem_read(m, ea_extended(m, r))); break;
    case 0xB7: mem_write(m, ea_extended(m, r), op_load(r, r.a)); break;
    case 0xB8: r.a = op_eor(r, r.a, mem_read(m, ea_extended(m, r))); break;
    case 0xB9: r.a = op_adc(r, r.a, mem_read(m, ea_extended(m, r))); break;
    case 0xBA: r.a = op_ora(r, r.a, mem_read(m, ea_extended(m, r))); break;
    case 0xBB: r.a = op_add(r, r.a, mem_read(m, ea_extended(m, r))); break;
    case 0xBC: op_sub16(r, r.x, mem_read16(m, ea_extended(m, r))); break;
    case 0xBD: jump_to_subroutine(m, r, ea_extended(m, r)); break;
    case 0xBE: r.sp = op_load16(r, mem_read16(m, ea_extended(m, r))); break;
    case 0xBF: mem_write16(m, ea_extended(m, r), op_load16(r, r.sp)); break;
    // 0xC0-0xCF: B, immediate
    case 0xC0: r.b = op_sub(r, r.b, fetch_byte(m, r)); break;
    case 0xC1: op_sub(r, r.b, fetch_byte(m, r)); break;
    case 0xC2: r.b = op_sbc(r, r.b, fetch_byte(m, r)); break;
    case 0xC3: set_reg_d(r, op_add16(r, reg_d(r), fetch_word(m, r))); break;
    case 0xC4: r.b = op_and(r, r.b, fetch_byte(m, r)); break;
    case 0xC5: op_and(r, r.b, fetch_byte(m, r)); break;
    case 0xC6: r.b = op_load(r, fetch_byte(m, r)); break;
    case 0xC8: r.b = op_eor(r, r.b, fetch_byte(m, r)); break;
    case 0xC9: r.b = op_adc(r, r.b, fetch_byte(m, r)); break;
    case 0xCA: r.b = op_ora(r, r.b, fetch_byte(m, r)); break;
    case 0xCB: r.b = op_add(r, r.b, fetch_byte(m, r)); break;
    case 0xCC: set_reg_d(r, op_load16(r, fetch_word(m, r))); break;
    case 0xCE: r.x = op_load16(r, fetch_word(m, r)); break;
    // 0xD0-0xDF: B, direct
    case 0xD0: r.b = op_sub(r, r.b, mem_read(m, ea_direct(m, r))); break;
    case 0xD1: op_sub(r, r.b, mem_read(m, ea_direct(m, r))); break;
    case 0xD2: r.b = op_sbc(r, r.b, mem_read(m, ea_direct(m, r))); break;
    case 0xD3: set_reg_d(r, op_add16(r, reg_d(r), mem_read16(m, ea_direct(m, r)))); break;
    case 0xD4: r.b = op_and(r, r.b, mem_read(m, ea_direct(m, r))); break;
    case 0xD5: op_and(r, r.b, mem_read(m, ea_direct(m, r))); break;
    case 0xD6: r.b = op_load(r, mem_read(m, ea_direct(m, r))); break;
    case 0xD7: mem_write(m, ea_direct(m, r), op_load(r, r.b)); break;
    case 0xD8: r.b = op_eor(r, r.b, mem_read(m, ea_direct(m, r))); break;
    case 0xD9: r.b = op_adc(r, r.b, mem_read(m, ea_direct(m, r))); break;
    case 0xDA: r.b = op_ora(r, r.b, mem_read(m, ea_direct(m, r))); break;
    case 0xDB: r.b = op_add(r, r.b, mem_read(m, ea_direct(m, r))); break;
    case 0xDC: set_reg_d(r, op_load16(r, mem_read16(m, ea_direct(m, r)))); break;
    case 0xDD: mem_write16(m, ea_direct(m, r), op_load16(r, reg_d(r))); break;
    case 0xDE: r.x = op_load16(r, mem_read16(m, ea_direct(m, r))); break;
    case 0xDF: mem_write16(m, ea_direct(m, r), op_load16(r, r.x)); break;
    // 0xE0-0xEF: B, indexed
    case 0xE0: r.b = op_sub(r, r.b, mem_read(m, ea_indexed(m, r))); break;
    case 0xE1: op_sub(r, r.b, mem_read(m, ea_indexed(m, r))); break;
    case 0xE2: r.b = op_sbc(r, r.b, mem_read(m, ea_indexed(m, r))); break;
    case 0xE3: set_reg_d(r, op_add16(r, reg_d(r), mem_read16(m, ea_indexed(m, r)))); break;
    case 0xE4: r.b = op_and(r, r.b, mem_read(m, ea_indexed(m, r))); break;
    case 0xE5: op_and(r, r.b, mem_read(m, ea_indexed(m, r))); break;
    case 0xE6: r.b = op_load(r, mem_read(m, ea_indexed(m, r))); break;
    case 0xE7: mem_write(m, ea_indexed(m, r), op_load(r, r.b)); break;
    case 0xE8: r.b = op_eor(r, r.b, mem_read(m, ea_indexed(m, r))); break;
    case 0xE9: r.b = op_adc(r, r.b, mem_read(m, ea_indexed(m, r))); break;
    case 0xEA: r.b = op_ora(r, r.b, mem_read(m, ea_indexed(m, r))); break;
    case 0xEB: r.b = op_add(r, r.b, mem_read(m, ea_indexed(m, r))); break;
    case 0xEC: set_reg_d(r, op_load16(r, mem_read16(m, ea_indexed(m, r)))); break;
    case 0xED: mem_write16(m, ea_indexed(m, r), op_load16(r, reg_d(r))); break;
    case 0xEE: r.x = op_load16(r, mem_read16(m, ea_indexed(m, r))); break;
    case 0xEF: mem_write16(m, ea_indexed(m, r), op_load16(r, r.x)); break;
    // 0xF0-0xFF: B, extended
    case 0xF0: r.b = op_sub(r, r.b, mem_read(m, ea_extended(m, r))); break;
    case 0xF1: op_sub(r, r.b, mem_read(m, ea_extended(m, r))); break;
    case 0xF2: r.b = op_sbc(r, r.b, mem_read(m, ea_extended(m, r))); break;
    case 0xF3: set_reg_d(r, op_add16(r, reg_d(r), mem_read16(m, ea_extended(m, r)))); break;
    case 0xF4: r.b = op_and(r, r.b, mem_read(m, ea_extended(m, r))); break;
    case 0xF5: op_and(r, r.b, mem_read(m, ea_extended(m, r))); break;
    case 0xF6: r.b = op_load(r, mem_read(m, ea_extended(m, r))); break;
    case 0xF7: mem_write(m, ea_extended(m, r), op_load(r, r.b)); break;
    case 0xF8: r.b = op_eor(r, r.b, mem_read(m, ea_extended(m, r))); break;
    case 0xF9: r.b = op_adc(r, r.b, mem_read(m, ea_extended(m, r))); break;
    case 0xFA: r.b = op_ora(r, r.b, mem_read(m, ea_extended(m, r))); break;
    case 0xFB: r.b = op_add(r, r.b, mem_read(m, ea_extended(m, r))); break;
    case 0xFC: set_reg_d(r, op_load16(r, mem_read16(m, ea_extended(m, r)))); break;
    case 0xFD: mem_write16(m, ea_extended(m, r), op_load16(r, reg_d(r))); break;
    case 0xFE: r.x = op_load16(r, mem_read16(m, ea_extended(m, r))); break;
    case 0xFF: mem_write16(m, ea_extended(m, r), op_load16(r, r.x)); break;

    default: return -1; // the 36 undefined codes
    }
    return opcode_table[op].cycles;
}

} // namespace tolvex
