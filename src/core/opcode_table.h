// What each of the 256 opcode bytes is: the executor takes its cycle counts from here and the
// disassembler its mnemonics, modes and lengths, so the two can never disagree.
#pragma once

#include <array>
#include <cstdint>

namespace tolvex {

enum class AddressMode : uint8_t {
    inherent,    // no operand byte
    immediate8,  // one data byte
    immediate16, // two data bytes, high first
    direct,      // one address byte, page 0x00
    indexed,     // one unsigned offset byte added to X
    extended,    // two address bytes, high first
    relative,    // one signed offset byte from the next instruction
};

struct OpcodeInfo {
    const char* mnemonic; // upper case; "????" for an undefined code
    AddressMode mode;
    uint8_t cycles; // 0 for an undefined code
    uint8_t length; // bytes, the opcode included; 1 for an undefined code
    bool undefined;
    // The debugger's step over runs to the instruction after this one instead of stepping:
    // the calls JSR and BSR, and the right shifts LSR and ASR, which it has always treated
    // alike.
    bool stepped_over = false;
};

extern const std::array<OpcodeInfo, 256> opcode_table;

} // namespace tolvex
