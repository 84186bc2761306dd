// The condition-code rules of the operations, each run through the real instruction, and the
// agreement of one operation across its addressing modes and accumulators.
#include "core/cpu.h"
#include "harness/test_machine.h"
#include "state/cpu_regs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tolvex::test {
namespace {

// Checks the results and flags of the operations in two steps. A table of hand-written cases fixes
// what CC and the registers must be, using mostly immediate and accumulator forms. The later tests
// then take one form of an operation as the reference and require its other addressing modes, the
// other accumulator or memory to agree with it, through run_with_operand or machines set up in
// place. Those comparisons show agreement rather than correctness, so a new operation needs a
// table case as well. Stores have no immediate form and get expected values of their own.
struct FlagCase {
    const char* name;
    std::vector<uint8_t> code; // run at 0x0200 up to its end
    // Registers left out of the initializer keep their CpuRegs defaults, in the before and the
    // after state alike, so a case names just those it cares about.
    CpuRegs before;
    CpuRegs after; // PC is not compared
};

// CC starts with its storage bits set, as after a reset, unless the case is about them.
const std::vector<FlagCase> flag_cases = {
    {"ADD 7F+01 overflows", {0x8B, 0x01}, {.a = 0x7F, .cc = 0xC0}, {.a = 0x80, .cc = 0xEA}},
    {"ADD FF+01 carries", {0x8B, 0x01}, {.a = 0xFF, .cc = 0xC0}, {.a = 0x00, .cc = 0xE5}},
    {"ADD clears H", {0x8B, 0x01}, {.a = 0x01, .cc = 0xE0}, {.a = 0x02, .cc = 0xC0}},
    {"ADC carry reaches H", {0x89, 0x00}, {.a = 0x0F, .cc = 0xC1}, {.a = 0x10, .cc = 0xE0}},
    {"ABA sets H", {0x1B}, {.a = 0x08, .b = 0x08, .cc = 0xC0}, {.a = 0x10, .b = 0x08, .cc = 0xE0}},
    {"SUB 00-01 borrows, keeps H", {0x80, 0x01}, {.a = 0x00, .cc = 0xE0}, {.a = 0xFF, .cc = 0xE9}},
    {"SUB 80-01 overflows", {0x80, 0x01}, {.a = 0x80, .cc = 0xC0}, {.a = 0x7F, .cc = 0xC2}},
    {"SBC a=m with C", {0x82, 0x42}, {.a = 0x42, .cc = 0xC1}, {.a = 0xFF, .cc = 0xC9}},
    {"CMP equal stores nothing", {0x81, 0x42}, {.a = 0x42, .cc = 0xC0}, {.a = 0x42, .cc = 0xC4}},
    {"SBA", {0x10}, {.a = 0x10, .b = 0x20, .cc = 0xC0}, {.a = 0xF0, .b = 0x20, .cc = 0xC9}},
    {"AND clears V, keeps C", {0x84, 0x0F}, {.a = 0xF0, .cc = 0xC3}, {.a = 0x00, .cc = 0xC5}},
    {"EOR", {0x88, 0xFF}, {.a = 0x7F, .cc = 0xC0}, {.a = 0x80, .cc = 0xC8}},
    {"NEG 00 clears C", {0x40}, {.a = 0x00, .cc = 0xC1}, {.a = 0x00, .cc = 0xC4}},
    {"NEG 80", {0x40}, {.a = 0x80, .cc = 0xC0}, {.a = 0x80, .cc = 0xCB}},
    {"COM", {0x43}, {.a = 0x0F, .cc = 0xC2}, {.a = 0xF0, .cc = 0xC9}},
    {"INC 7F keeps C", {0x4C}, {.a = 0x7F, .cc = 0xC1}, {.a = 0x80, .cc = 0xCB}},
    {"DEC 80", {0x4A}, {.a = 0x80, .cc = 0xC0}, {.a = 0x7F, .cc = 0xC2}},
    {"LSR 01", {0x44}, {.a = 0x01, .cc = 0xC8}, {.a = 0x00, .cc = 0xC7}},
    {"ASR 81", {0x47}, {.a = 0x81, .cc = 0xC0}, {.a = 0xC0, .cc = 0xC9}},
    {"ASL 40", {0x48}, {.a = 0x40, .cc = 0xC1}, {.a = 0x80, .cc = 0xCA}},
    {"ROL 80 with C", {0x49}, {.a = 0x80, .cc = 0xC1}, {.a = 0x01, .cc = 0xC3}},
    {"ROR 01 without C", {0x46}, {.a = 0x01, .cc = 0xC0}, {.a = 0x00, .cc = 0xC7}},
    {"TST clears V and C", {0x4D}, {.a = 0x80, .cc = 0xC3}, {.a = 0x80, .cc = 0xC8}},
    {"CLR", {0x4F}, {.a = 0x55, .cc = 0xCB}, {.a = 0x00, .cc = 0xC4}},
    {"TAB", {0x16}, {.a = 0x80, .b = 0x00, .cc = 0xC2}, {.a = 0x80, .b = 0x80, .cc = 0xC8}},
    {"DAA 9A", {0x19}, {.a = 0x9A, .cc = 0xC0}, {.a = 0x00, .cc = 0xC7}},
    {"DAA FA", {0x19}, {.a = 0xFA, .cc = 0xC0}, {.a = 0x00, .cc = 0xC7}},
    {"DAA low digit", {0x19}, {.a = 0x3C, .cc = 0xC0}, {.a = 0x42, .cc = 0xC0}},
    {"DAA with H kept", {0x19}, {.a = 0x10, .cc = 0xE0}, {.a = 0x16, .cc = 0xE0}},
    {"DAA with C", {0x19}, {.a = 0x15, .cc = 0xC1}, {.a = 0x75, .cc = 0xC3}},
    {"ADDD 7FFF+1",
     {0xC3, 0x00, 0x01},
     {.a = 0x7F, .b = 0xFF, .cc = 0xC0},
     {.a = 0x80, .b = 0x00, .cc = 0xCA}},
    {"ADDD FFFF+1",
     {0xC3, 0x00, 0x01},
     {.a = 0xFF, .b = 0xFF, .cc = 0xC0},
     {.a = 0x00, .b = 0x00, .cc = 0xC5}},
    {"ADDD carries from B into A",
     {0xC3, 0x00, 0x01},
     {.a = 0x00, .b = 0xFF, .cc = 0xC0},
     {.a = 0x01, .b = 0x00, .cc = 0xC0}},
    {"SUBD 8000-1",
     {0x83, 0x00, 0x01},
     {.a = 0x80, .b = 0x00, .cc = 0xC0},
     {.a = 0x7F, .b = 0xFF, .cc = 0xC2}},
    {"CPX 0000-0001", {0x8C, 0x00, 0x01}, {.x = 0x0000, .cc = 0xC0}, {.x = 0x0000, .cc = 0xC9}},
    {"CPX compares the low byte",
     {0x8C, 0x12, 0x35},
     {.x = 0x1234, .cc = 0xC0},
     {.x = 0x1234, .cc = 0xC9}},
    {"LDX sets N, clears V", {0xCE, 0x80, 0x00}, {.cc = 0xC2}, {.x = 0x8000, .cc = 0xC8}},
    {"LDD zero", {0xCC, 0x00, 0x00}, {.a = 0x12, .b = 0x34, .cc = 0xC0}, {.cc = 0xC4}},
    {"ASLD", {0x05}, {.a = 0x80, .b = 0x00, .cc = 0xC0}, {.a = 0x00, .b = 0x00, .cc = 0xC7}},
    {"ASLD carries B into A",
     {0x05},
     {.a = 0x00, .b = 0x80, .cc = 0xC0},
     {.a = 0x01, .b = 0x00, .cc = 0xC0}},
    {"LSRD", {0x04}, {.a = 0x01, .b = 0x00, .cc = 0xC8}, {.a = 0x00, .b = 0x80, .cc = 0xC0}},
    {"MUL FF*FF keeps V",
     {0x3D},
     {.a = 0xFF, .b = 0xFF, .cc = 0xC2},
     {.a = 0xFE, .b = 0x01, .cc = 0xC3}},
    {"MUL 00*25", {0x3D}, {.a = 0x00, .b = 0x25, .cc = 0xC9}, {.a = 0x00, .b = 0x00, .cc = 0xC4}},
    {"INX to zero sets Z only", {0x08}, {.x = 0xFFFF, .cc = 0xCB}, {.x = 0x0000, .cc = 0xCF}},
    {"DEX from zero clears Z", {0x09}, {.x = 0x0000, .cc = 0xC4}, {.x = 0xFFFF, .cc = 0xC0}},
    {"ABX takes B unsigned",
     {0x3A},
     {.b = 0xFF, .x = 0x1001, .cc = 0xC0},
     {.b = 0xFF, .x = 0x1100, .cc = 0xC0}},
    {"TAP 00 then TPA clears the storage bits",
     {0x06, 0x07},
     {.a = 0x00, .cc = 0xD0},
     {.a = 0x00, .cc = 0x00}},
    {"TAP FF then TPA", {0x06, 0x07}, {.a = 0xFF, .cc = 0x00}, {.a = 0xFF, .cc = 0xFF}},
    {"CLC SEV SEI", {0x0C, 0x0B, 0x0F}, {.cc = 0x01}, {.cc = 0x12}},
    {"SEC CLV CLI", {0x0D, 0x0A, 0x0E}, {.cc = 0xFE}, {.cc = 0xED}},
};

// CC reads as 0xC0 for the storage bits, then H 0x20, I 0x10, N 0x08, Z 0x04, V 0x02 and C 0x01.
// For example, 0x7F + 0x01 = 0x80 carries out of the low digit, is negative and overflows, so CC
// becomes 0xC0 + 0x20 + 0x08 + 0x02 = 0xEA.
TEST(CpuOperations, FlagsFollowTheRulesOfEachOperation) {
    for (const FlagCase& c : flag_cases) {
        SCOPED_TRACE(c.name);
        TestMachine tm;
        for (size_t i = 0; i < c.code.size(); ++i) tm->ram[0x0200 + i] = c.code[i];
        // Replaces the whole register set, PC included, so PC has to be set after this. The loop
        // then runs until PC leaves the code, which lets a case hold several instructions: SEC,
        // CLV, CLI take CC from 0xFE through 0xFF and 0xFD to 0xED. A case must therefore not
        // branch backwards.
        tm->cpu = c.before;
        tm->cpu.pc = 0x0200;
        while (tm->cpu.pc < 0x0200 + c.code.size()) ASSERT_GT(cpu_execute(*tm), 0);
        EXPECT_EQ(tm->cpu.a, c.after.a);
        EXPECT_EQ(tm->cpu.b, c.after.b);
        EXPECT_EQ(tm->cpu.x, c.after.x);
        EXPECT_EQ(tm->cpu.cc, c.after.cc);
    }
}

// Where each mode finds its operand: the operand bytes that follow the opcode, and the
// address they lead to with X = 0x0300.
struct ModeSetup {
    // Opcodes are given by their immediate form and moved to another row by this amount: 0x8B for
    // ADD on A becomes 0x9B, 0xAB or 0xBB.
    uint8_t row_offset; // added to the immediate row: 0x00, 0x10, 0x20, 0x30
    std::vector<uint8_t> operand;
    // The 0 also serves run_with_operand as the sign of immediate mode, so no memory mode may
    // place its operand at address 0.
    uint16_t address; // where the memory operand lies; 0 for immediate
};

// The operand list stays empty because the value itself follows the opcode, and its length depends
// on the width.
const ModeSetup immediate_mode{0x00, {}, 0};
// Direct mode has a one-byte address, which reaches page zero.
const ModeSetup direct_mode{0x10, {0x40}, 0x0040};
// Works only with X = 0x0300, as run_with_operand and the store test set it: 0x0300 + 0x10 =
// 0x0310.
const ModeSetup indexed_mode{0x20, {0x10}, 0x0310};
const ModeSetup extended_mode{0x30, {0x04, 0x00}, 0x0400};

// Runs `opcode` with `value` (8 or 16 bits) as its operand in `mode`, from a fixed state.
CpuRegs run_with_operand(uint8_t opcode, const ModeSetup& mode, uint16_t value, bool wide,
                         uint8_t a, uint8_t b, uint8_t cc) {
    TestMachine tm;
    // PC is left out here and set once the code is in place. SP at 0x01F0 keeps clear of the code
    // and the operands.
    tm->cpu = {.a = a, .b = b, .x = 0x0300, .sp = 0x01F0, .cc = cc};
    std::vector<uint8_t> bytes{static_cast<uint8_t>(opcode + mode.row_offset)};
    if (mode.address == 0) {
        // A wide immediate is stored high byte first, as the memory operand below is.
        if (wide) bytes.push_back(static_cast<uint8_t>(value >> 8));
        bytes.push_back(static_cast<uint8_t>(value));
    } else {
        bytes.insert(bytes.end(), mode.operand.begin(), mode.operand.end());
        // For a wide 0x1234 this byte is 0x12 and the next one 0x34; for a narrow value it is the
        // value itself.
        tm->ram[mode.address] = static_cast<uint8_t>(wide ? value >> 8 : value);
        tm->ram[mode.address + 1] = static_cast<uint8_t>(value);
    }
    for (size_t i = 0; i < bytes.size(); ++i) tm->ram[0x0200 + i] = bytes[i];
    tm->cpu.pc = 0x0200;
    // Asks just for a defined instruction, since the cycle count differs between modes.
    EXPECT_GT(cpu_execute(*tm), 0);
    return tm->cpu;
}

// PC is left out because the modes differ in length: an 8-bit immediate form ends at 0x0202, the
// extended one at 0x0203.
void expect_same_registers(const CpuRegs& got, const CpuRegs& want) {
    EXPECT_EQ(got.a, want.a);
    EXPECT_EQ(got.b, want.b);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.sp, want.sp);
    EXPECT_EQ(got.cc, want.cc);
}

TEST(CpuOperations, EachTwoOperandOperationActsAlikeInEveryModeAndOnBothAccumulators) {
    // SUB CMP SBC AND BIT LDA EOR ADC ORA ADD, in their columns of rows 0x8-0xF.
    const uint8_t columns[] = {0x0, 0x1, 0x2, 0x4, 0x5, 0x6, 0x8, 0x9, 0xA, 0xB};
    // Pairs of accumulator and operand: an ordinary one, a signed overflow when subtracting (0x80
    // - 0x01), a borrow (0x00 - 0xFF), and equal values that also carry out of the low digit when
    // added.
    const uint8_t values[][2] = {{0x5A, 0x3C}, {0x80, 0x01}, {0x00, 0xFF}, {0x0F, 0x0F}};
    for (uint8_t column : columns) {
        for (const auto& v : values) {
            // 0xE1 starts with H and C set. That feeds a carry into ADC and SBC and shows whether
            // the operations that should keep a flag do so in each mode.
            for (uint8_t cc : {uint8_t{0xC0}, uint8_t{0xE1}}) {
                SCOPED_TRACE(::testing::Message() << "column " << int(column) << " a " << int(v[0])
                                                  << " m " << int(v[1]) << " cc " << int(cc));
                // Column 0xB gives 0x8B for A and 0xCB for B. Columns 0x3, 0xC and 0xE of these
                // rows are 16-bit operations and belong to the next test.
                const uint8_t on_a = 0x80 + column;
                const uint8_t on_b = 0xC0 + column;
                const CpuRegs want =
                    run_with_operand(on_a, immediate_mode, v[1], false, v[0], 0x77, cc);
                for (const ModeSetup& mode : {direct_mode, indexed_mode, extended_mode}) {
                    expect_same_registers(run_with_operand(on_a, mode, v[1], false, v[0], 0x77, cc),
                                          want);
                }
                // The same operation on B, with the accumulators' roles swapped.
                CpuRegs want_on_b = want;
                // The result moves to B and the filler to A, while the flags stay as they were:
                // 0x5A + 0x3C leaves A = 0x96, B = 0x77 on one side and A = 0x77, B = 0x96 on the
                // other.
                want_on_b.a = 0x77;
                want_on_b.b = want.a;
                for (const ModeSetup& mode :
                     {immediate_mode, direct_mode, indexed_mode, extended_mode}) {
                    expect_same_registers(run_with_operand(on_b, mode, v[1], false, 0x77, v[0], cc),
                                          want_on_b);
                }
            }
        }
    }
}

// D starts as 0x0300, the same value as X, so SUBD and CPX compare like amounts. Subtracting
// 0x0001 gives 0x02FF, a borrow from the low byte into the high one. LDS shows its result in SP,
// which is why SP is part of the comparison.
TEST(CpuOperations, EachSixteenBitOperationActsAlikeInEveryMode) {
    // SUBD, CPX, LDS on the A side; ADDD, LDD, LDX on the B side.
    const uint8_t opcodes[] = {0x83, 0x8C, 0x8E, 0xC3, 0xCC, 0xCE};
    for (uint8_t opcode : opcodes) {
        for (uint16_t value : {uint16_t{0x0001}, uint16_t{0x8000}, uint16_t{0x1234}}) {
            SCOPED_TRACE(::testing::Message() << "opcode " << int(opcode) << " m " << value);
            const CpuRegs want =
                run_with_operand(opcode, immediate_mode, value, true, 0x03, 0x00, 0xC0);
            for (const ModeSetup& mode : {direct_mode, indexed_mode, extended_mode}) {
                expect_same_registers(run_with_operand(opcode, mode, value, true, 0x03, 0x00, 0xC0),
                                      want);
            }
        }
    }
}

// Rows 0x4-0x7 apply the same operation to A, B, memory indexed and memory extended.
TEST(CpuOperations, EachSingleOperandOperationActsAlikeOnAccumulatorsAndMemory) {
    // Column 0xE is left out because 0x6E and 0x7E are jumps, and 0x1 because 0x71 is undefined.
    const uint8_t columns[] = {0x0, 0x3, 0x4, 0x6, 0x7, 0x8, 0x9, 0xA, 0xC, 0xD, 0xF};
    for (uint8_t column : columns) {
        for (uint8_t value :
             {uint8_t{0x00}, uint8_t{0x01}, uint8_t{0x7F}, uint8_t{0x80}, uint8_t{0xFF}}) {
            // C set or clear matters to the rotates, which shift it in, and to INC and DEC, which
            // must keep it.
            for (uint8_t cc : {uint8_t{0xC0}, uint8_t{0xC1}}) {
                SCOPED_TRACE(::testing::Message() << "column " << int(column) << " m " << int(value)
                                                  << " cc " << int(cc));
                // The run on A is the reference for the other three. Each form gets its own
                // machine, so no flag or memory byte carries over from one to the next.
                TestMachine on_a;
                on_a.load_program(0x0200, {static_cast<uint8_t>(0x40 + column)});
                on_a->cpu.a = value;
                on_a->cpu.cc = cc;
                ASSERT_EQ(cpu_execute(*on_a), 2);

                TestMachine on_b;
                on_b.load_program(0x0200, {static_cast<uint8_t>(0x50 + column)});
                on_b->cpu.b = value;
                on_b->cpu.cc = cc;
                ASSERT_EQ(cpu_execute(*on_b), 2);
                EXPECT_EQ(on_b->cpu.b, on_a->cpu.a);
                EXPECT_EQ(on_b->cpu.cc, on_a->cpu.cc);

                TestMachine indexed;
                indexed.load_program(0x0200, {static_cast<uint8_t>(0x60 + column), 0x10});
                indexed->cpu.x = 0x0300;
                indexed->ram[0x0310] = value;
                indexed->cpu.cc = cc;
                // The memory forms take 6 cycles for each column here, including TST and CLR,
                // which do not both read and write.
                ASSERT_EQ(cpu_execute(*indexed), 6);
                // For TST this means memory still holds the starting value, since A does too.
                EXPECT_EQ(indexed->ram[0x0310], on_a->cpu.a);
                EXPECT_EQ(indexed->cpu.cc, on_a->cpu.cc);

                TestMachine extended;
                extended.load_program(0x0200, {static_cast<uint8_t>(0x70 + column), 0x04, 0x00});
                extended->ram[0x0400] = value;
                extended->cpu.cc = cc;
                ASSERT_EQ(cpu_execute(*extended), 6);
                EXPECT_EQ(extended->ram[0x0400], on_a->cpu.a);
                EXPECT_EQ(extended->cpu.cc, on_a->cpu.cc);
            }
        }
    }
}

// CC starts as 0xC2, so a store that fails to clear V shows up.
TEST(CpuOperations, StoresWriteBigEndianAtTheModesAddressAndSetFlags) {
    // STAA STAB STD STS STX, each in direct, indexed and extended form.
    struct Store {
        uint8_t direct_opcode;
        bool wide;
        uint16_t stored; // with A = 0x80, B = 0x01, X = 0x0300, SP = 0x01F0
        uint8_t cc;
    };
    // N follows the top bit of the whole stored value: 0x01F0 leaves it clear although its low
    // byte has bit 7 set, while 0x8001 sets it.
    const Store stores[] = {{0x97, false, 0x80, 0xC8},
                            {0xD7, false, 0x01, 0xC0},
                            {0xDD, true, 0x8001, 0xC8},
                            {0x9F, true, 0x01F0, 0xC0},
                            {0xDF, true, 0x0300, 0xC0}};
    for (const Store& s : stores) {
        for (const ModeSetup& mode : {direct_mode, indexed_mode, extended_mode}) {
            // The table holds direct opcodes, and direct_mode already adds 0x10, so that is taken
            // off again: STD extended is 0xDD + 0x30 - 0x10 = 0xFD.
            const auto opcode = static_cast<uint8_t>(s.direct_opcode + mode.row_offset - 0x10);
            SCOPED_TRACE(::testing::Message() << "opcode " << int(opcode));
            TestMachine tm;
            std::vector<uint8_t> bytes{opcode};
            bytes.insert(bytes.end(), mode.operand.begin(), mode.operand.end());
            for (size_t i = 0; i < bytes.size(); ++i) tm->ram[0x0200 + i] = bytes[i];
            tm->cpu = {.a = 0x80, .b = 0x01, .x = 0x0300, .sp = 0x01F0, .pc = 0x0200, .cc = 0xC2};
            // A marker on the first byte past the operand, at address + 2 for a wide store and + 1
            // for a narrow one, to catch a store of the wrong width.
            tm->ram[mode.address + (s.wide ? 2 : 1)] = 0xEE;

            ASSERT_GT(cpu_execute(*tm), 0);
            if (s.wide) {
                // STD must leave 0x80 at the address and 0x01 after it. STX indexed stores the
                // same X that forms its address, 0x0300 at 0x0310.
                EXPECT_EQ(tm->ram[mode.address], s.stored >> 8);
                EXPECT_EQ(tm->ram[mode.address + 1], s.stored & 0xFF);
            } else {
                EXPECT_EQ(tm->ram[mode.address], s.stored);
            }
            EXPECT_EQ(tm->ram[mode.address + (s.wide ? 2 : 1)], 0xEE) << "wrote too far";
            EXPECT_EQ(tm->cpu.cc, s.cc);
        }
    }
}

} // namespace
} // namespace tolvex::test
