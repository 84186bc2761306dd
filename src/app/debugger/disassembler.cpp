/*
 * Turns the instruction at an address into one fixed-width line of text. The first byte picks a
 * row of the opcode table, whose length says how many operand bytes to peek and whose mode says
 * how to write them. The result is the address just after the instruction, so a caller lists a
 * range by passing each result back in.
 */
#include "app/debugger/disassembler.h"

#include "core/memory.h"
#include "core/opcode_table.h"

#include <cstdint>
#include <cstring>

namespace tolvex {

namespace {

// Writes `prefix`, then `digits` hex digits of `value`; returns the end.
char* put_operand(char* out, const char* prefix, int value, int digits) {
    const std::size_t length = std::strlen(prefix);
    std::memcpy(out, prefix, length);
    return put_hex(out + length, static_cast<unsigned>(value), digits);
}

} // namespace

int disassemble(const Machine& m, std::string& line, int address, uint8_t& opcode) {
    const auto at = static_cast<uint32_t>(address);
    opcode = mem_peek(m, at);
    const OpcodeInfo& info = opcode_table[opcode];
    const uint8_t b1 = info.length >= 2 ? mem_peek(m, at + 1) : 0;
    const uint8_t b2 = info.length == 3 ? mem_peek(m, at + 2) : 0;
    // The high byte comes first: operand bytes 12 34 give 0x1234.
    const int word = b1 << 8 | b2;

    // Columns: address 0-3, raw bytes from 5, mnemonic from 15, operand from 21, up to 30.
    char text[disassembly_line_length];
    // Columns that no field fills must already be blank, such as the operand of an inherent
    // instruction.
    std::memset(text, ' ', sizeof text);
    put_hex(text, static_cast<unsigned>(address) & 0xFFFF, 4);
    char* raw = put_hex(text + 5, opcode, 2);
    if (info.length >= 2) raw = put_hex(raw, b1, 2);
    if (info.length == 3) put_hex(raw, b2, 2);
    std::memcpy(text + 15, info.mnemonic, std::strlen(info.mnemonic));

    char* operand = text + 21;
    switch (info.mode) {
    case AddressMode::inherent: break;
    case AddressMode::immediate8: put_operand(operand, "#$", b1, 2); break;
    case AddressMode::immediate16: put_operand(operand, "#$", word, 4); break;
    case AddressMode::direct: put_operand(operand, "/$", b1, 2); break;
    case AddressMode::indexed: std::memcpy(put_operand(operand, "$", b1, 2), ",X", 2); break;
    case AddressMode::extended: put_operand(operand, "$", word, 4); break;
    case AddressMode::relative:
        // The signed offset counts from the end of the two-byte instruction: at 0xC000, offset
        // 0xFE gives 0xC000 + 2 - 2 = 0xC000.
        put_operand(operand, "$", (address + 2 + static_cast<int8_t>(b1)) & 0xFFFF, 4);
        break;
    }
    // The length is passed because `text` has no terminating zero.
    line.assign(text, sizeof text);
    return address + info.length;
}

int disassemble(const Machine& m, std::string& line, int address) {
    uint8_t opcode = 0;
    return disassemble(m, line, address, opcode);
}

} // namespace tolvex
