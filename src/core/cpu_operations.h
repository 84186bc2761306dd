// The arithmetic, logic and shift operations with their condition-code rules, and the branch
// conditions. They work on registers and values only; the executor does the bus accesses.
// A flag an operation does not name keeps its value; H changes only in ADD, ADC and ABA here
// (TAP and RTI load the whole CC in the executor).
#pragma once

#include "state/cpu_regs.h"

#include <array>
#include <cstdint>

namespace tolvex {

inline constexpr uint8_t cc_nzvc = cc_n | cc_z | cc_v | cc_c;
inline constexpr uint8_t cc_nzv = cc_n | cc_z | cc_v;

// N and Z of an 8-bit result, in their CC positions: one load in place of a test per flag.
inline constexpr std::array<uint8_t, 256> nz8_table = [] {
    std::array<uint8_t, 256> flags{};
    for (int v = 0; v < 256; ++v)
        flags[v] = static_cast<uint8_t>((v >> 4 & cc_n) | (v == 0 ? cc_z : 0));
    return flags;
}();

inline uint8_t flags_nz8(uint8_t r) {
    return nz8_table[r];
}
inline uint8_t flags_nz16(uint16_t r) {
    return static_cast<uint8_t>((r >> 12 & cc_n) | (r == 0 ? cc_z : 0));
}

inline void set_flags(CpuRegs& r, uint8_t changed, uint8_t values) {
    r.cc = static_cast<uint8_t>((r.cc & ~changed) | values);
}

// --- 8-bit arithmetic ----------------------------------------------------------------------

inline uint8_t add_with_carry(CpuRegs& r, uint8_t a, uint8_t m, unsigned carry) {
    const unsigned sum = a + m + carry;
    const auto result = static_cast<uint8_t>(sum);
    const unsigned half = (a ^ m ^ sum) << 1 & cc_h;
    const unsigned overflow = (a ^ sum) & (m ^ sum) & 0x80;
    set_flags(r, cc_h | cc_nzvc,
              static_cast<uint8_t>(half | flags_nz8(result) | overflow >> 6 | (sum >> 8 & cc_c)));
    return result;
}

inline uint8_t sub_with_borrow(CpuRegs& r, uint8_t a, uint8_t m, unsigned borrow) {
    const unsigned difference = a - m - borrow; // bit 8 set exactly when m + borrow > a
    const auto result = static_cast<uint8_t>(difference);
    const unsigned overflow = (a ^ m) & (a ^ result) & 0x80;
    set_flags(r, cc_nzvc,
              static_cast<uint8_t>(flags_nz8(result) | overflow >> 6 | (difference >> 8 & cc_c)));
    return result;
}

inline uint8_t op_add(CpuRegs& r, uint8_t a, uint8_t m) {
    return add_with_carry(r, a, m, 0);
}
inline uint8_t op_adc(CpuRegs& r, uint8_t a, uint8_t m) {
    return add_with_carry(r, a, m, r.cc & cc_c);
}
// Also CMP, SBA and CBA; the comparisons drop the result.
inline uint8_t op_sub(CpuRegs& r, uint8_t a, uint8_t m) {
    return sub_with_borrow(r, a, m, 0);
}
inline uint8_t op_sbc(CpuRegs& r, uint8_t a, uint8_t m) {
    return sub_with_borrow(r, a, m, r.cc & cc_c);
}

// --- 8-bit logic, loads and single-operand operations --------------------------------------

// Loads, stores, transfers and the logic operations: N, Z from the value, V = 0.
inline uint8_t op_load(CpuRegs& r, uint8_t value) {
    set_flags(r, cc_nzv, flags_nz8(value));
    return value;
}
inline uint8_t op_and(CpuRegs& r, uint8_t a, uint8_t m) {
    return op_load(r, static_cast<uint8_t>(a & m));
}
inline uint8_t op_ora(CpuRegs& r, uint8_t a, uint8_t m) {
    return op_load(r, static_cast<uint8_t>(a | m));
}
inline uint8_t op_eor(CpuRegs& r, uint8_t a, uint8_t m) {
    return op_load(r, static_cast<uint8_t>(a ^ m));
}

inline void op_tst(CpuRegs& r, uint8_t m) {
    set_flags(r, cc_nzvc, flags_nz8(m));
}

inline uint8_t op_clr(CpuRegs& r) {
    set_flags(r, cc_nzvc, cc_z);
    return 0;
}

inline uint8_t op_com(CpuRegs& r, uint8_t m) {
    const auto result = static_cast<uint8_t>(~m);
    set_flags(r, cc_nzvc, static_cast<uint8_t>(flags_nz8(result) | cc_c));
    return result;
}

inline uint8_t op_neg(CpuRegs& r, uint8_t m) {
    const auto result = static_cast<uint8_t>(-m);
    set_flags(
        r, cc_nzvc,
        static_cast<uint8_t>(flags_nz8(result) | (m == 0x80 ? cc_v : 0) | (m != 0 ? cc_c : 0)));
    return result;
}

inline uint8_t op_inc(CpuRegs& r, uint8_t m) {
    const auto result = static_cast<uint8_t>(m + 1);
    set_flags(r, cc_nzv, static_cast<uint8_t>(flags_nz8(result) | (m == 0x7F ? cc_v : 0)));
    return result;
}

inline uint8_t op_dec(CpuRegs& r, uint8_t m) {
    const auto result = static_cast<uint8_t>(m - 1);
    set_flags(r, cc_nzv, static_cast<uint8_t>(flags_nz8(result) | (m == 0x80 ? cc_v : 0)));
    return result;
}

// --- Shifts and rotations ------------------------------------------------------------------

// Every shift sets V = N XOR C; for the right shifts that bring in 0 this is V = C.
inline uint8_t shifted8(CpuRegs& r, unsigned result, unsigned carry) {
    const auto value = static_cast<uint8_t>(result);
    const unsigned n = value >> 7;
    set_flags(r, cc_nzvc, static_cast<uint8_t>(flags_nz8(value) | (n ^ carry) << 1 | carry));
    return value;
}

inline uint8_t op_lsr(CpuRegs& r, uint8_t m) {
    return shifted8(r, m >> 1, m & 1u);
}
inline uint8_t op_asr(CpuRegs& r, uint8_t m) {
    return shifted8(r, (m >> 1) | (m & 0x80), m & 1u);
}
inline uint8_t op_asl(CpuRegs& r, uint8_t m) {
    return shifted8(r, m << 1, m >> 7);
}
inline uint8_t op_rol(CpuRegs& r, uint8_t m) {
    return shifted8(r, m << 1 | (r.cc & cc_c), m >> 7);
}
inline uint8_t op_ror(CpuRegs& r, uint8_t m) {
    return shifted8(r, m >> 1 | (r.cc & cc_c) << 7, m & 1u);
}

// --- Decimal adjust ------------------------------------------------------------------------

inline void op_daa(CpuRegs& r) {
    unsigned v = r.a;
    if ((r.cc & cc_h) || (r.a & 0x0F) > 9) v += 0x06;
    // Only bits 4-7 are tested, so a value that reached 0x100 adds 0x60 only through C.
    if ((r.cc & cc_c) || (v & 0xF0) > 0x90) v += 0x60;
    r.a = static_cast<uint8_t>(v);
    const unsigned c = (r.cc & cc_c) | (v >> 8 & 1);
    const unsigned n = r.a >> 7;
    set_flags(r, cc_nzvc, static_cast<uint8_t>(flags_nz8(r.a) | (c ^ n) << 1 | c));
}

// --- 16-bit operations ---------------------------------------------------------------------

inline uint16_t op_add16(CpuRegs& r, uint16_t a, uint16_t m) {
    const uint32_t sum = uint32_t{a} + m;
    const auto result = static_cast<uint16_t>(sum);
    const uint32_t overflow = (a ^ sum) & (m ^ sum) & 0x8000;
    set_flags(r, cc_nzvc,
              static_cast<uint8_t>(flags_nz16(result) | overflow >> 14 | (sum >> 16 & cc_c)));
    return result;
}

// SUBD, and CPX which drops the result.
inline uint16_t op_sub16(CpuRegs& r, uint16_t a, uint16_t m) {
    const uint32_t difference = uint32_t{a} - m;
    const auto result = static_cast<uint16_t>(difference);
    const uint32_t overflow = (a ^ m) & (a ^ result) & 0x8000;
    set_flags(
        r, cc_nzvc,
        static_cast<uint8_t>(flags_nz16(result) | overflow >> 14 | (difference >> 16 & cc_c)));
    return result;
}

// 16-bit loads and stores.
inline uint16_t op_load16(CpuRegs& r, uint16_t value) {
    set_flags(r, cc_nzv, flags_nz16(value));
    return value;
}

inline uint16_t shifted16(CpuRegs& r, uint32_t result, unsigned carry) {
    const auto value = static_cast<uint16_t>(result);
    const unsigned n = value >> 15;
    set_flags(r, cc_nzvc, static_cast<uint8_t>(flags_nz16(value) | (n ^ carry) << 1 | carry));
    return value;
}

inline void op_asld(CpuRegs& r) {
    const uint16_t d = reg_d(r);
    set_reg_d(r, shifted16(r, uint32_t{d} << 1, d >> 15));
}

inline void op_lsrd(CpuRegs& r) {
    const uint16_t d = reg_d(r);
    set_reg_d(r, shifted16(r, d >> 1, d & 1u));
}

// C is bit 15 of the product; V keeps its value.
inline void op_mul(CpuRegs& r) {
    const auto d = static_cast<uint16_t>(r.a * r.b);
    set_reg_d(r, d);
    set_flags(r, cc_n | cc_z | cc_c, static_cast<uint8_t>((d == 0 ? cc_z : 0) | d >> 15));
}

// INX and DEX set Z alone.
inline void op_inx(CpuRegs& r) {
    ++r.x;
    set_flags(r, cc_z, r.x == 0 ? cc_z : 0);
}
inline void op_dex(CpuRegs& r) {
    --r.x;
    set_flags(r, cc_z, r.x == 0 ? cc_z : 0);
}

// --- Branch conditions ---------------------------------------------------------------------

// Whether branch `opcode` (0x20-0x2F) is taken; the pairs 2n, 2n+1 test opposite conditions.
inline bool branch_condition(uint8_t cc, uint8_t opcode) {
    const bool c = cc & cc_c;
    const bool v = cc & cc_v;
    const bool z = cc & cc_z;
    const bool n = cc & cc_n;
    bool holds = false;
    switch ((opcode & 0x0F) >> 1) {
    case 0: holds = true; break;      // BRA / BRN
    case 1: holds = !(c || z); break; // BHI / BLS
    case 2: holds = !c; break;        // BCC / BCS
    case 3: holds = !z; break;        // BNE / BEQ
    case 4: holds = !v; break;        // BVC / BVS
    case 5: holds = !n; break;        // BPL / BMI
    case 6: holds = n == v; break;    // BGE / BLT
    default: holds = !z && n == v;    // BGT / BLE
    }
    return (opcode & 1) ? !holds : holds;
}

} // namespace tolvex
