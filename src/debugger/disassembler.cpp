#include "debugger/disassembler.h"

#include "machine/memory.h"
#include "machine/opcode_table.h"

#include <cstdint>
#include <cstdio>

namespace tolvex {

int disassemble(Machine& m, std::string& line, int address) {
    const auto at = static_cast<uint32_t>(address);
    const uint8_t opcode = mem_read(m, at);
    const OpcodeInfo& info = opcode_table[opcode];
    // Operand bytes are read in order and only as many as the instruction has, since a read
    // can take a byte from the tape or trip the watch.
    const uint8_t b1 = info.length >= 2 ? mem_read(m, at + 1) : 0;
    const uint8_t b2 = info.length == 3 ? mem_read(m, at + 2) : 0;
    const int word = b1 << 8 | b2;

    char raw[16];
    if (info.length == 1)
        std::snprintf(raw, sizeof raw, "%02x", opcode);
    else if (info.length == 2)
        std::snprintf(raw, sizeof raw, "%02x%02x", opcode, b1);
    else
        std::snprintf(raw, sizeof raw, "%02x%02x%02x", opcode, b1, b2);

    char operand[16] = "";
    switch (info.mode) {
    case AddressMode::inherent: break;
    case AddressMode::immediate8: std::snprintf(operand, sizeof operand, "#$%02x", b1); break;
    case AddressMode::immediate16: std::snprintf(operand, sizeof operand, "#$%04x", word); break;
    case AddressMode::direct: std::snprintf(operand, sizeof operand, "/$%02x", b1); break;
    case AddressMode::indexed: std::snprintf(operand, sizeof operand, "$%02x,X", b1); break;
    case AddressMode::extended: std::snprintf(operand, sizeof operand, "$%04x", word); break;
    case AddressMode::relative: {
        const int target = (address + 2 + static_cast<int8_t>(b1)) & 0xFFFF;
        std::snprintf(operand, sizeof operand, "$%04x", target);
        break;
    }
    }

    // Columns: address 0-3, raw bytes from 5, mnemonic from 15, operand from 21, up to 30.
    char text[64];
    std::snprintf(text, sizeof text, "%04x %-10s%-6s%-9s", address & 0xFFFF, raw, info.mnemonic,
                  operand);
    line = text;
    return address + info.length;
}

} // namespace tolvex
