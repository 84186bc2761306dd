// What each of the 256 opcode bytes is: the executor takes its cycle counts from here and the
// disassembler its mnemonics, modes and lengths, so the two can never disagree. It is in the
// header so that the executor's cycle counts are constants of each instruction.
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

namespace opcode_table_parts {

constexpr auto inh = AddressMode::inherent;
constexpr auto imm8 = AddressMode::immediate8;
constexpr auto imm16 = AddressMode::immediate16;
constexpr auto dir = AddressMode::direct;
constexpr auto idx = AddressMode::indexed;
constexpr auto ext = AddressMode::extended;
constexpr auto rel = AddressMode::relative;

constexpr uint8_t length_of(AddressMode mode) {
    switch (mode) {
    case AddressMode::inherent: return 1;
    case AddressMode::immediate16:
    case AddressMode::extended: return 3;
    default: return 2;
    }
}

constexpr OpcodeInfo op(const char* mnemonic, AddressMode mode, uint8_t cycles) {
    return {mnemonic, mode, cycles, length_of(mode), false};
}

constexpr OpcodeInfo stepped_over(OpcodeInfo info) {
    info.stepped_over = true;
    return info;
}

constexpr OpcodeInfo undefined_opcode{"????", inh, 0, 1, true};

} // namespace opcode_table_parts

// The MC6801 map and cycle counts, except JMP extended (4), LDS and STS extended (6).
inline constexpr std::array<OpcodeInfo, 256> opcode_table = [] {
    using namespace opcode_table_parts;
    return std::array<OpcodeInfo, 256>{{
        undefined_opcode,                 // 0x00
        op("NOP", inh, 2),                // 0x01
        undefined_opcode,                 // 0x02
        undefined_opcode,                 // 0x03
        stepped_over(op("LSRD", inh, 3)), // 0x04
        op("ASLD", inh, 3),               // 0x05
        op("TAP", inh, 2),                // 0x06
        op("TPA", inh, 2),                // 0x07
        op("INX", inh, 3),                // 0x08
        op("DEX", inh, 3),                // 0x09
        op("CLV", inh, 2),                // 0x0A
        op("SEV", inh, 2),                // 0x0B
        op("CLC", inh, 2),                // 0x0C
        op("SEC", inh, 2),                // 0x0D
        op("CLI", inh, 2),                // 0x0E
        op("SEI", inh, 2),                // 0x0F
        op("SBA", inh, 2),                // 0x10
        op("CBA", inh, 2),                // 0x11
        undefined_opcode,                 // 0x12
        undefined_opcode,                 // 0x13
        undefined_opcode,                 // 0x14
        undefined_opcode,                 // 0x15
        op("TAB", inh, 2),                // 0x16
        op("TBA", inh, 2),                // 0x17
        undefined_opcode,                 // 0x18
        op("DAA", inh, 2),                // 0x19
        undefined_opcode,                 // 0x1A
        op("ABA", inh, 2),                // 0x1B
        undefined_opcode,                 // 0x1C
        undefined_opcode,                 // 0x1D
        undefined_opcode,                 // 0x1E
        undefined_opcode,                 // 0x1F
        op("BRA", rel, 3),                // 0x20
        op("BRN", rel, 3),                // 0x21
        op("BHI", rel, 3),                // 0x22
        op("BLS", rel, 3),                // 0x23
        op("BCC", rel, 3),                // 0x24
        op("BCS", rel, 3),                // 0x25
        op("BNE", rel, 3),                // 0x26
        op("BEQ", rel, 3),                // 0x27
        op("BVC", rel, 3),                // 0x28
        op("BVS", rel, 3),                // 0x29
        op("BPL", rel, 3),                // 0x2A
        op("BMI", rel, 3),                // 0x2B
        op("BGE", rel, 3),                // 0x2C
        op("BLT", rel, 3),                // 0x2D
        op("BGT", rel, 3),                // 0x2E
        op("BLE", rel, 3),                // 0x2F
        op("TSX", inh, 3),                // 0x30
        op("INS", inh, 3),                // 0x31
        op("PULA", inh, 4),               // 0x32
        op("PULB", inh, 4),               // 0x33
        op("DES", inh, 3),                // 0x34
        op("TXS", inh, 3),                // 0x35
        op("PSHA", inh, 3),               // 0x36
        op("PSHB", inh, 3),               // 0x37
        op("PULX", inh, 5),               // 0x38
        op("RTS", inh, 5),                // 0x39
        op("ABX", inh, 3),                // 0x3A
        op("RTI", inh, 10),               // 0x3B
        op("PSHX", inh, 4),               // 0x3C
        op("MUL", inh, 10),               // 0x3D
        op("WAI", inh, 9),                // 0x3E
        op("SWI", inh, 12),               // 0x3F
        op("NEGA", inh, 2),               // 0x40
        undefined_opcode,                 // 0x41
        undefined_opcode,                 // 0x42
        op("COMA", inh, 2),               // 0x43
        stepped_over(op("LSRA", inh, 2)), // 0x44
        undefined_opcode,                 // 0x45
        op("RORA", inh, 2),               // 0x46
        stepped_over(op("ASRA", inh, 2)), // 0x47
        op("ASLA", inh, 2),               // 0x48
        op("ROLA", inh, 2),               // 0x49
        op("DECA", inh, 2),               // 0x4A
        undefined_opcode,                 // 0x4B
        op("INCA", inh, 2),               // 0x4C
        op("TSTA", inh, 2),               // 0x4D
        undefined_opcode,                 // 0x4E
        op("CLRA", inh, 2),               // 0x4F
        op("NEGB", inh, 2),               // 0x50
        undefined_opcode,                 // 0x51
        undefined_opcode,                 // 0x52
        op("COMB", inh, 2),               // 0x53
        stepped_over(op("LSRB", inh, 2)), // 0x54
        undefined_opcode,                 // 0x55
        op("RORB", inh, 2),               // 0x56
        stepped_over(op("ASRB", inh, 2)), // 0x57
        op("ASLB", inh, 2),               // 0x58
        op("ROLB", inh, 2),               // 0x59
        op("DECB", inh, 2),               // 0x5A
        undefined_opcode,                 // 0x5B
        op("INCB", inh, 2),               // 0x5C
        op("TSTB", inh, 2),               // 0x5D
        undefined_opcode,                 // 0x5E
        op("CLRB", inh, 2),               // 0x5F
        op("NEG", idx, 6),                // 0x60
        undefined_opcode,                 // 0x61
        undefined_opcode,                 // 0x62
        op("COM", idx, 6),                // 0x63
        stepped_over(op("LSR", idx, 6)),  // 0x64
        undefined_opcode,                 // 0x65
        op("ROR", idx, 6),                // 0x66
        stepped_over(op("ASR", idx, 6)),  // 0x67
        op("ASL", idx, 6),                // 0x68
        op("ROL", idx, 6),                // 0x69
        op("DEC", idx, 6),                // 0x6A
        undefined_opcode,                 // 0x6B
        op("INC", idx, 6),                // 0x6C
        op("TST", idx, 6),                // 0x6D
        op("JMP", idx, 3),                // 0x6E
        op("CLR", idx, 6),                // 0x6F
        op("NEG", ext, 6),                // 0x70
        undefined_opcode,                 // 0x71
        undefined_opcode,                 // 0x72
        op("COM", ext, 6),                // 0x73
        stepped_over(op("LSR", ext, 6)),  // 0x74
        undefined_opcode,                 // 0x75
        op("ROR", ext, 6),                // 0x76
        stepped_over(op("ASR", ext, 6)),  // 0x77
        op("ASL", ext, 6),                // 0x78
        op("ROL", ext, 6),                // 0x79
        op("DEC", ext, 6),                // 0x7A
        undefined_opcode,                 // 0x7B
        op("INC", ext, 6),                // 0x7C
        op("TST", ext, 6),                // 0x7D
        op("JMP", ext, 4),                // 0x7E
        op("CLR", ext, 6),                // 0x7F
        op("SUBA", imm8, 2),              // 0x80
        op("CMPA", imm8, 2),              // 0x81
        op("SBCA", imm8, 2),              // 0x82
        op("SUBD", imm16, 4),             // 0x83
        op("ANDA", imm8, 2),              // 0x84
        op("BITA", imm8, 2),              // 0x85
        op("LDAA", imm8, 2),              // 0x86
        undefined_opcode,                 // 0x87
        op("EORA", imm8, 2),              // 0x88
        op("ADCA", imm8, 2),              // 0x89
        op("ORAA", imm8, 2),              // 0x8A
        op("ADDA", imm8, 2),              // 0x8B
        op("CPX", imm16, 4),              // 0x8C
        stepped_over(op("BSR", rel, 6)),  // 0x8D
        op("LDS", imm16, 3),              // 0x8E
        undefined_opcode,                 // 0x8F
        op("SUBA", dir, 3),               // 0x90
        op("CMPA", dir, 3),               // 0x91
        op("SBCA", dir, 3),               // 0x92
        op("SUBD", dir, 5),               // 0x93
        op("ANDA", dir, 3),               // 0x94
        op("BITA", dir, 3),               // 0x95
        op("LDAA", dir, 3),               // 0x96
        op("STAA", dir, 3),               // 0x97
        op("EORA", dir, 3),               // 0x98
        op("ADCA", dir, 3),               // 0x99
        op("ORAA", dir, 3),               // 0x9A
        op("ADDA", dir, 3),               // 0x9B
        op("CPX", dir, 5),                // 0x9C
        stepped_over(op("JSR", dir, 5)),  // 0x9D
        op("LDS", dir, 4),                // 0x9E
        op("STS", dir, 4),                // 0x9F
        op("SUBA", idx, 4),               // 0xA0
        op("CMPA", idx, 4),               // 0xA1
        op("SBCA", idx, 4),               // 0xA2
        op("SUBD", idx, 6),               // 0xA3
        op("ANDA", idx, 4),               // 0xA4
        op("BITA", idx, 4),               // 0xA5
        op("LDAA", idx, 4),               // 0xA6
        op("STAA", idx, 4),               // 0xA7
        op("EORA", idx, 4),               // 0xA8
        op("ADCA", idx, 4),               // 0xA9
        op("ORAA", idx, 4),               // 0xAA
        op("ADDA", idx, 4),               // 0xAB
        op("CPX", idx, 6),                // 0xAC
        stepped_over(op("JSR", idx, 6)),  // 0xAD
        op("LDS", idx, 5),                // 0xAE
        op("STS", idx, 5),                // 0xAF
        op("SUBA", ext, 4),               // 0xB0
        op("CMPA", ext, 4),               // 0xB1
        op("SBCA", ext, 4),               // 0xB2
        op("SUBD", ext, 6),               // 0xB3
        op("ANDA", ext, 4),               // 0xB4
        op("BITA", ext, 4),               // 0xB5
        op("LDAA", ext, 4),               // 0xB6
        op("STAA", ext, 4),               // 0xB7
        op("EORA", ext, 4),               // 0xB8
        op("ADCA", ext, 4),               // 0xB9
        op("ORAA", ext, 4),               // 0xBA
        op("ADDA", ext, 4),               // 0xBB
        op("CPX", ext, 6),                // 0xBC
        stepped_over(op("JSR", ext, 6)),  // 0xBD
        op("LDS", ext, 6),                // 0xBE
        op("STS", ext, 6),                // 0xBF
        op("SUBB", imm8, 2),              // 0xC0
        op("CMPB", imm8, 2),              // 0xC1
        op("SBCB", imm8, 2),              // 0xC2
        op("ADDD", imm16, 4),             // 0xC3
        op("ANDB", imm8, 2),              // 0xC4
        op("BITB", imm8, 2),              // 0xC5
        op("LDAB", imm8, 2),              // 0xC6
        undefined_opcode,                 // 0xC7
        op("EORB", imm8, 2),              // 0xC8
        op("ADCB", imm8, 2),              // 0xC9
        op("ORAB", imm8, 2),              // 0xCA
        op("ADDB", imm8, 2),              // 0xCB
        op("LDD", imm16, 3),              // 0xCC
        undefined_opcode,                 // 0xCD
        op("LDX", imm16, 3),              // 0xCE
        undefined_opcode,                 // 0xCF
        op("SUBB", dir, 3),               // 0xD0
        op("CMPB", dir, 3),               // 0xD1
        op("SBCB", dir, 3),               // 0xD2
        op("ADDD", dir, 5),               // 0xD3
        op("ANDB", dir, 3),               // 0xD4
        op("BITB", dir, 3),               // 0xD5
        op("LDAB", dir, 3),               // 0xD6
        op("STAB", dir, 3),               // 0xD7
        op("EORB", dir, 3),               // 0xD8
        op("ADCB", dir, 3),               // 0xD9
        op("ORAB", dir, 3),               // 0xDA
        op("ADDB", dir, 3),               // 0xDB
        op("LDD", dir, 4),                // 0xDC
        op("STD", dir, 4),                // 0xDD
        op("LDX", dir, 4),                // 0xDE
        op("STX", dir, 4),                // 0xDF
        op("SUBB", idx, 4),               // 0xE0
        op("CMPB", idx, 4),               // 0xE1
        op("SBCB", idx, 4),               // 0xE2
        op("ADDD", idx, 6),               // 0xE3
        op("ANDB", idx, 4),               // 0xE4
        op("BITB", idx, 4),               // 0xE5
        op("LDAB", idx, 4),               // 0xE6
        op("STAB", idx, 4),               // 0xE7
        op("EORB", idx, 4),               // 0xE8
        op("ADCB", idx, 4),               // 0xE9
        op("ORAB", idx, 4),               // 0xEA
        op("ADDB", idx, 4),               // 0xEB
        op("LDD", idx, 5),                // 0xEC
        op("STD", idx, 5),                // 0xED
        op("LDX", idx, 5),                // 0xEE
        op("STX", idx, 5),                // 0xEF
        op("SUBB", ext, 4),               // 0xF0
        op("CMPB", ext, 4),               // 0xF1
        op("SBCB", ext, 4),               // 0xF2
        op("ADDD", ext, 6),               // 0xF3
        op("ANDB", ext, 4),               // 0xF4
        op("BITB", ext, 4),               // 0xF5
        op("LDAB", ext, 4),               // 0xF6
        op("STAB", ext, 4),               // 0xF7
        op("EORB", ext, 4),               // 0xF8
        op("ADCB", ext, 4),               // 0xF9
        op("ORAB", ext, 4),               // 0xFA
        op("ADDB", ext, 4),               // 0xFB
        op("LDD", ext, 5),                // 0xFC
        op("STD", ext, 5),                // 0xFD
        op("LDX", ext, 5),                // 0xFE
        op("STX", ext, 5),                // 0xFF
    }};
}();

// The cycle counts alone, one byte each, for the executor's one load per instruction.
inline constexpr std::array<uint8_t, 256> opcode_cycles = [] {
    std::array<uint8_t, 256> cycles{};
    for (int op = 0; op < 256; ++op) cycles[op] = opcode_table[op].cycles;
    return cycles;
}();

} // namespace tolvex
