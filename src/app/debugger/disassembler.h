// One instruction of the emulated memory as one fixed-width line of text.
#pragma once

#include "state/machine.h"

#include <string>

namespace tolvex {

// Writes the low `digits` lower-case hex digits of `value` at `out` and returns the end: the
// listings format thousands of lines per refresh, which printf-style formatting makes slow.
inline char* put_hex(char* out, unsigned value, int digits) {
    constexpr char hex[] = "0123456789abcdef";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) *out++ = hex[(value >> shift) & 0xF];
    return out;
}

inline constexpr std::size_t disassembly_line_length = 30;

// Overwrites `line` with the 30-character line of the instruction at `address`: address, raw
// bytes, mnemonic and operand at fixed columns, hexadecimal in lower case. Only the low 16
// bits of `address` select memory and are printed. The bytes are peeked (mem_peek), so a
// listing never moves the tape or trips the watch. Returns `address` plus the instruction's
// length, not reduced to 16 bits, so a listing can run past the top of memory up to a bound.
int disassemble(const Machine& m, std::string& line, int address);
// The same, and `opcode` is the instruction's first byte.
int disassemble(const Machine& m, std::string& line, int address, uint8_t& opcode);

} // namespace tolvex
