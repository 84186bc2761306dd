// Every opcode against the processor's published map and cycle table, written out here
// independently of the code's own table: once through the table, once by executing it.
#include "core/cpu.h"
#include "core/opcode_table.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tolvex::test {
namespace {

// Cycles per opcode, row by row; 0 marks an undefined code.
constexpr std::array<std::array<int, 16>, 16> expected_cycles{{
    {0, 2, 0, 0, 3, 3, 2, 2, 3, 3, 2, 2, 2, 2, 2, 2},    // 0x0
    {2, 2, 0, 0, 0, 0, 2, 2, 0, 2, 0, 2, 0, 0, 0, 0},    // 0x1
    {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},    // 0x2 branches
    {3, 3, 4, 4, 3, 3, 3, 3, 5, 5, 3, 10, 4, 10, 9, 12}, // 0x3
    {2, 0, 0, 2, 2, 0, 2, 2, 2, 2, 2, 0, 2, 2, 0, 2},    // 0x4 A
    {2, 0, 0, 2, 2, 0, 2, 2, 2, 2, 2, 0, 2, 2, 0, 2},    // 0x5 B
    {6, 0, 0, 6, 6, 0, 6, 6, 6, 6, 6, 0, 6, 6, 3, 6},    // 0x6 indexed
    {6, 0, 0, 6, 6, 0, 6, 6, 6, 6, 6, 0, 6, 6, 4, 6},    // 0x7 extended
    {2, 2, 2, 4, 2, 2, 2, 0, 2, 2, 2, 2, 4, 6, 3, 0},    // 0x8 immediate, BSR
    {3, 3, 3, 5, 3, 3, 3, 3, 3, 3, 3, 3, 5, 5, 4, 4},    // 0x9 direct
    {4, 4, 4, 6, 4, 4, 4, 4, 4, 4, 4, 4, 6, 6, 5, 5},    // 0xA indexed
    {4, 4, 4, 6, 4, 4, 4, 4, 4, 4, 4, 4, 6, 6, 6, 6},    // 0xB extended
    {2, 2, 2, 4, 2, 2, 2, 0, 2, 2, 2, 2, 3, 0, 3, 0},    // 0xC immediate
    {3, 3, 3, 5, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4},    // 0xD direct
    {4, 4, 4, 6, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5},    // 0xE indexed
    {4, 4, 4, 6, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5},    // 0xF extended
}};

int cycles_of(int op) {
    return expected_cycles[op >> 4][op & 15];
}
bool is_undefined(int op) {
    return cycles_of(op) == 0;
}

bool has_16_bit_immediate(int op) {
    return op == 0x83 || op == 0x8C || op == 0x8E || op == 0xC3 || op == 0xCC || op == 0xCE;
}

// The mode follows the row, with BSR and the 16-bit immediates as the exceptions.
AddressMode mode_of(int op) {
    if (is_undefined(op)) return AddressMode::inherent;
    if (op == 0x8D) return AddressMode::relative;
    switch (op >> 4) {
    case 0x2: return AddressMode::relative;
    case 0x6:
    case 0xA:
    case 0xE: return AddressMode::indexed;
    case 0x7:
    case 0xB:
    case 0xF: return AddressMode::extended;
    case 0x9:
    case 0xD: return AddressMode::direct;
    case 0x8:
    case 0xC: return has_16_bit_immediate(op) ? AddressMode::immediate16 : AddressMode::immediate8;
    default: return AddressMode::inherent;
    }
}

int length_of(AddressMode mode) {
    switch (mode) {
    case AddressMode::inherent: return 1;
    case AddressMode::immediate16:
    case AddressMode::extended: return 3;
    default: return 2;
    }
}

// Opcodes that leave PC somewhere else than after their operand; tested on their own.
bool transfers_control(int op) {
    return op == 0x39 || op == 0x3B || op == 0x3F || op == 0x6E || op == 0x7E || op == 0x9D ||
           op == 0xAD || op == 0xBD;
}

std::string hex(int op) {
    constexpr char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[op >> 4] + digits[op & 15];
}

TEST(OpcodeTable, EveryRowMatchesTheMapAndTheCycleTable) {
    int undefined_count = 0;
    for (int op = 0; op < 256; ++op) {
        SCOPED_TRACE(hex(op));
        const OpcodeInfo& info = opcode_table[op];
        EXPECT_EQ(info.undefined, is_undefined(op));
        EXPECT_EQ(info.cycles, cycles_of(op));
        EXPECT_EQ(info.mode, mode_of(op));
        EXPECT_EQ(info.length, length_of(mode_of(op)));
        EXPECT_EQ(std::string(info.mnemonic) == "????", is_undefined(op));
        if (is_undefined(op)) ++undefined_count;
    }
    EXPECT_EQ(undefined_count, 36);
}

TEST(OpcodeTable, ExecutionTakesTheCyclesAndLengthOfEveryDefinedOpcode) {
    for (int op = 0; op < 256; ++op) {
        if (is_undefined(op)) continue;
        SCOPED_TRACE(hex(op));
        TestMachine tm;
        // Operand bytes 0x00 0x40: page-zero address 0, offset 0 from X, address 0x0040, or a
        // branch offset of 0, so taken and untaken branches end at the same place.
        tm.load_program(0x0200, {static_cast<uint8_t>(op), 0x00, 0x40});
        tm->cpu.x = 0x0300;
        tm->cpu.sp = 0x01F0;
        EXPECT_EQ(cpu_execute(*tm), cycles_of(op));
        if (!transfers_control(op)) {
            EXPECT_EQ(tm->cpu.pc, 0x0200 + length_of(mode_of(op)));
        }
    }
}

TEST(OpcodeTable, UndefinedOpcodesStopRightAfterTheOpcodeFetch) {
    for (int op = 0; op < 256; ++op) {
        if (!is_undefined(op)) continue;
        SCOPED_TRACE(hex(op));
        TestMachine tm;
        tm.load_program(0x0200, {static_cast<uint8_t>(op), 0x00, 0x40});
        tm->cpu = {.a = 0x11, .b = 0x22, .x = 0x3344, .sp = 0x01F0, .pc = 0x0200, .cc = 0xC5};
        tm->watch_address = 0x0201;

        EXPECT_LT(cpu_execute(*tm), 0);
        EXPECT_EQ(tm->cpu.pc, 0x0201);
        EXPECT_EQ(tm->break_state, BreakState::none) << "the operand byte was read";
        EXPECT_EQ(tm->cpu.a, 0x11);
        EXPECT_EQ(tm->cpu.b, 0x22);
        EXPECT_EQ(tm->cpu.x, 0x3344);
        EXPECT_EQ(tm->cpu.sp, 0x01F0);
        EXPECT_EQ(tm->cpu.cc, 0xC5);
    }
}

} // namespace
} // namespace tolvex::test
