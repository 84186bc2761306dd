// Instruction execution: operand fetches and their wrap-around, branches, jumps and
// subroutines, the stack, SWI, RTI, WAI, the maskable interrupt, and what the debugger's watch
// sees of memory operands.
#include "core/cpu.h"
#include "harness/test_machine.h"
#include "state/cpu_regs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tolvex::test {
namespace {

// Checks instruction execution from the outside: a test puts machine code into a fresh
// TestMachine, sets the registers, calls cpu_execute once per instruction and compares what is
// left behind. The evidence is the returned cycle count, which is negative for an undefined code,
// together with the registers, the bytes on the stack and break_state. Interrupt tests call
// cpu_interrupt with a vector address instead. The stack usually starts at 0x01FF, just below the
// code at 0x0200, so pushed bytes can be compared at fixed addresses.
void put(Machine& m, uint16_t address, const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) m.ram[address++] = b;
}

// Compares field by field with EXPECT, so one failing run reports each register that differs and
// not just the first.
void expect_registers(const CpuRegs& got, const CpuRegs& want) {
    EXPECT_EQ(got.a, want.a);
    EXPECT_EQ(got.b, want.b);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.sp, want.sp);
    EXPECT_EQ(got.pc, want.pc);
    EXPECT_EQ(got.cc, want.cc);
}

// PC moves past the opcode alone, to 0x0201, so the bytes 0x12 and 0x34 are not skipped as an
// operand. The watch on 0x1234 would turn break_state to read if the address were used.
TEST(CpuExecute, UndefinedExtendedCodeDoesNotReadItsAddress) {
    TestMachine tm;
    tm.load_program(0x0200, {0x71, 0x12, 0x34});
    tm->watch_address = 0x1234;
    EXPECT_LT(cpu_execute(*tm), 0);
    EXPECT_EQ(tm->cpu.pc, 0x0201);
    EXPECT_EQ(tm->break_state, BreakState::none);
}

TEST(CpuExecute, JumpsAndSubroutineCallsLandOnTheirTargetAndPushTheReturnAddress) {
    struct Case {
        const char* name;
        uint16_t address;
        std::vector<uint8_t> code;
        int cycles;
        uint16_t target;
        bool pushes;
        uint16_t return_address;
    };
    // Branch offsets are signed and count from the byte after the instruction: BSR at 0x1000 with
    // 0x10 goes to 0x1002 + 0x10 = 0x1012, and 0xF0 at 0x0200 goes to 0x0202 - 0x10 = 0x01F2. BRA
    // at 0x0000 with 0x80 gives 0x0002 - 0x80, which wraps to 0xFF82.
    const Case cases[] = {
        {"JMP extended", 0x0200, {0x7E, 0x12, 0x34}, 4, 0x1234, false, 0},
        {"JMP indexed", 0x0200, {0x6E, 0x05}, 3, 0x1005, false, 0},
        {"JSR direct", 0x0200, {0x9D, 0x40}, 5, 0x0040, true, 0x0202},
        {"JSR indexed", 0x0200, {0xAD, 0x05}, 6, 0x1005, true, 0x0202},
        {"JSR extended", 0x0200, {0xBD, 0x12, 0x34}, 6, 0x1234, true, 0x0203},
        {"BSR forwards", 0x1000, {0x8D, 0x10}, 6, 0x1012, true, 0x1002},
        {"BSR backwards", 0x0200, {0x8D, 0xF0}, 6, 0x01F2, true, 0x0202},
        {"BRA backwards past 0x0000", 0x0000, {0x20, 0x80}, 3, 0xFF82, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMachine tm;
        put(*tm, c.address, c.code);
        tm->cpu.pc = c.address;
        tm->cpu.x = 0x1000;
        tm->cpu.sp = 0x01FF;
        EXPECT_EQ(cpu_execute(*tm), c.cycles);
        EXPECT_EQ(tm->cpu.pc, c.target);
        if (c.pushes) {
            EXPECT_EQ(tm->cpu.sp, 0x01FD);
            // The low byte is pushed first and so lies at the higher address, which leaves the
            // return address big-endian in memory.
            EXPECT_EQ(tm->ram[0x01FF], c.return_address & 0xFF);
            EXPECT_EQ(tm->ram[0x01FE], c.return_address >> 8);
        } else {
            EXPECT_EQ(tm->cpu.sp, 0x01FF);
        }
    }
}

// The JSR is three bytes long, so RTS has to come back to 0x0203 with SP where it was before the
// call.
TEST(CpuExecute, RtsReturnsPastTheCall) {
    TestMachine tm;
    tm.load_program(0x0200, {0xBD, 0x03, 0x00}); // JSR 0x0300
    tm->ram[0x0300] = 0x39;                      // RTS
    tm->cpu.sp = 0x01FF;
    EXPECT_EQ(cpu_execute(*tm), 6);
    EXPECT_EQ(cpu_execute(*tm), 5);
    EXPECT_EQ(tm->cpu.pc, 0x0203);
    EXPECT_EQ(tm->cpu.sp, 0x01FF);
}

// Written from the branch table: N, Z, V, C as named there.
bool branch_expected(uint8_t opcode, bool n, bool z, bool v, bool c) {
    // The opcodes form pairs in which the odd one is the negation of the even one before it, so a
    // changed condition has to be changed in both.
    switch (opcode) {
    case 0x20: return true;
    case 0x21: return false;
    case 0x22: return !(c || z);
    case 0x23: return c || z;
    case 0x24: return !c;
    case 0x25: return c;
    case 0x26: return !z;
    case 0x27: return z;
    case 0x28: return !v;
    case 0x29: return v;
    case 0x2A: return !n;
    case 0x2B: return n;
    case 0x2C: return n == v;
    // N differs from V when a signed comparison came out less. For example, 0x80 - 0x01 leaves
    // 0x7F with N clear and V set, and -128 is indeed less than 1.
    case 0x2D: return n != v;
    case 0x2E: return !z && n == v;
    default: return z || n != v; // 0x2F
    }
}

TEST(CpuExecute, BranchesTestTheirConditionAndReadTheOffsetOnlyWhenTaken) {
    for (int opcode = 0x20; opcode <= 0x2F; ++opcode) {
        // Runs through the 16 combinations of the four flags, including ones a single arithmetic
        // operation would not leave.
        for (int flags = 0; flags < 16; ++flags) {
            const bool n = flags & 8, z = flags & 4, v = flags & 2, c = flags & 1;
            SCOPED_TRACE(::testing::Message() << "opcode " << opcode << " NZVC " << flags);
            TestMachine tm;
            tm.load_program(0x0200, {static_cast<uint8_t>(opcode), 0x10});
            tm->cpu.cc = static_cast<uint8_t>(0xC0 | (n ? cc_n : 0) | (z ? cc_z : 0) |
                                              (v ? cc_v : 0) | (c ? cc_c : 0));
            // The watch sits on the offset byte, so break_state tells whether it was fetched. An
            // untaken branch must still step over that byte to 0x0202 and take the same 3 cycles.
            tm->watch_address = 0x0201;
            const bool taken = branch_expected(static_cast<uint8_t>(opcode), n, z, v, c);

            EXPECT_EQ(cpu_execute(*tm), 3);
            EXPECT_EQ(tm->cpu.pc, taken ? 0x0212 : 0x0202);
            EXPECT_EQ(tm->break_state, taken ? BreakState::read : BreakState::none);
        }
    }
}

// Offset 0xFE is -2, and 0x0202 - 2 is 0x0200 again. Repeating it shows that the branch leaves Z
// clear for the next pass.
TEST(CpuExecute, BneBackwardsByTwoLoopsOnItself) {
    TestMachine tm;
    tm.load_program(0x0200, {0x26, 0xFE});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cpu_execute(*tm), 3);
        EXPECT_EQ(tm->cpu.pc, 0x0200);
    }
}

TEST(CpuExecute, FetchesWrapFromTheTopOfMemoryToZero) {
    TestMachine tm;
    // The opcode is the last byte of the address space and comes from ROM, while its operand comes
    // from RAM.
    tm.poke_rom(BasicRom::basic14k, 0xFFFF, 0x86); // LDAA #, its operand at 0x0000
    tm->ram[0x0000] = 0x5A;
    tm->cpu.pc = 0xFFFF;
    EXPECT_EQ(cpu_execute(*tm), 2);
    EXPECT_EQ(tm->cpu.a, 0x5A);
    EXPECT_EQ(tm->cpu.pc, 0x0001);
}

// The offset is unsigned: 0xFF80 + 0xFF = 0x1007F, cut to 0x007F. Taken as signed, it would lead
// to 0xFF7F instead.
TEST(CpuExecute, IndexedAddressWrapsAroundMemory) {
    TestMachine tm;
    tm.load_program(0x0200, {0xA6, 0xFF}); // LDAA 0xFF,X
    tm->cpu.x = 0xFF80;
    tm->ram[0x007F] = 0x42;
    tm->watch_address = 0x007F;
    EXPECT_EQ(cpu_execute(*tm), 4);
    EXPECT_EQ(tm->cpu.a, 0x42);
    EXPECT_EQ(tm->break_state, BreakState::read);
}

// Nothing is stacked and no register but PC changes, unlike SWI. The loop at the end relies on
// fresh RAM being zero in the stack area.
TEST(CpuExecute, WaiOnlyTakesNineCycles) {
    TestMachine tm;
    tm.load_program(0x0200, {0x3E});
    tm->cpu = {.a = 0x11, .b = 0x22, .x = 0x3344, .sp = 0x01FF, .pc = 0x0200, .cc = 0xC0};
    EXPECT_EQ(cpu_execute(*tm), 9);
    expect_registers(tm->cpu,
                     {.a = 0x11, .b = 0x22, .x = 0x3344, .sp = 0x01FF, .pc = 0x0201, .cc = 0xC0});
    for (uint16_t a = 0x01F8; a <= 0x01FF; ++a) EXPECT_EQ(tm->ram[a], 0) << "stacked at " << a;
}

TEST(CpuExecute, SwiStacksEverythingAndRtiRestoresIt) {
    TestMachine tm;
    // SWI takes its target from the big-endian word at 0xFFFA; here it leads straight to an RTI.
    tm.poke_rom16(BasicRom::basic14k, 0xFFFA, 0x0300);
    tm->ram[0x0300] = 0x3B; // RTI
    tm.load_program(0x0200, {0x3F});
    const CpuRegs before{.a = 0x11, .b = 0x22, .x = 0x3344, .sp = 0x01FF, .pc = 0x0200, .cc = 0xC0};
    tm->cpu = before;

    EXPECT_EQ(cpu_execute(*tm), 12);
    EXPECT_EQ(tm->cpu.pc, 0x0300);
    EXPECT_EQ(tm->cpu.sp, 0x01F8);
    EXPECT_EQ(tm->cpu.cc, 0xD0);
    const std::vector<uint8_t> stacked(tm->ram.begin() + 0x01F9, tm->ram.begin() + 0x0200);
    // From the lowest address up: CC, B, A, X high, X low, PC high, PC low. The stacked PC is
    // 0x0201, already past the SWI, so RTI does not run it again.
    EXPECT_EQ(stacked, (std::vector<uint8_t>{0xC0, 0x22, 0x11, 0x33, 0x44, 0x02, 0x01}));

    EXPECT_EQ(cpu_execute(*tm), 10);
    CpuRegs after = before;
    after.pc = 0x0201;
    expect_registers(tm->cpu, after);
}

TEST(CpuExecute, SwiIgnoresTheInterruptMask) {
    TestMachine tm;
    tm.poke_rom16(BasicRom::basic14k, 0xFFFA, 0x1234);
    tm.load_program(0x0200, {0x3F});
    tm->cpu.cc = 0xD0;
    tm->cpu.sp = 0x01FF;
    EXPECT_EQ(cpu_execute(*tm), 12);
    EXPECT_EQ(tm->cpu.pc, 0x1234);
}

TEST(CpuExecute, RtiLoadsAllEightBitsOfCc) {
    TestMachine tm;
    tm.load_program(0x0200, {0x3B});
    tm->cpu.sp = 0x01F8;
    tm->cpu.cc = 0xD0;
    put(*tm, 0x01F9, {0x2A, 0x22, 0x11, 0x33, 0x44, 0x12, 0x34});
    EXPECT_EQ(cpu_execute(*tm), 10);
    expect_registers(tm->cpu,
                     {.a = 0x11, .b = 0x22, .x = 0x3344, .sp = 0x01FF, .pc = 0x1234, .cc = 0x2A});
}

TEST(CpuExecute, PushesAndPullsKeepSixteenBitValuesBigEndian) {
    TestMachine tm;
    tm.load_program(0x0200, {0x3C, 0x36, 0x37, 0x33, 0x32, 0x38}); // PSHX PSHA PSHB PULB PULA PULX
    tm->cpu = {.a = 0x11, .b = 0x22, .x = 0x1234, .sp = 0x01FF, .pc = 0x0200, .cc = 0xC0};

    EXPECT_EQ(cpu_execute(*tm), 4);
    EXPECT_EQ(cpu_execute(*tm), 3);
    EXPECT_EQ(cpu_execute(*tm), 3);
    // PSHX leaves 0x12 at 0x01FE and 0x34 at 0x01FF, then A and B follow below. The pulls have to
    // run in the reverse order.
    const std::vector<uint8_t> stacked(tm->ram.begin() + 0x01FC, tm->ram.begin() + 0x0200);
    EXPECT_EQ(stacked, (std::vector<uint8_t>{0x22, 0x11, 0x12, 0x34}));
    EXPECT_EQ(tm->cpu.sp, 0x01FB);

    // Clears the registers so that the final comparison can pass only if the pulls really reload
    // them.
    tm->cpu.a = tm->cpu.b = 0;
    tm->cpu.x = 0;
    EXPECT_EQ(cpu_execute(*tm), 4);
    EXPECT_EQ(cpu_execute(*tm), 4);
    EXPECT_EQ(cpu_execute(*tm), 5);
    expect_registers(tm->cpu,
                     {.a = 0x11, .b = 0x22, .x = 0x1234, .sp = 0x01FF, .pc = 0x0206, .cc = 0xC0});
}

// A push stores first and then decrements, so SP 0x0000 writes address 0x0000 and becomes 0xFFFF.
// A pull increments first, wraps back to 0x0000 and reads the same byte.
TEST(CpuExecute, StackPointerWrapsAroundMemory) {
    TestMachine tm;
    tm.load_program(0x0200, {0x36, 0x4F, 0x32}); // PSHA CLRA PULA
    tm->cpu.a = 0x5A;
    tm->cpu.sp = 0x0000;
    cpu_execute(*tm);
    EXPECT_EQ(tm->ram[0x0000], 0x5A);
    EXPECT_EQ(tm->cpu.sp, 0xFFFF);
    cpu_execute(*tm);
    cpu_execute(*tm);
    EXPECT_EQ(tm->cpu.a, 0x5A);
    EXPECT_EQ(tm->cpu.sp, 0x0000);
}

TEST(CpuExecute, TransfersBetweenXAndSpWrap) {
    struct Case {
        const char* name;
        uint8_t opcode;
        uint16_t x, sp;
        uint16_t want_x, want_sp;
    };
    // TSX loads SP + 1 and TXS loads X - 1, because SP points at the free byte below the last one
    // pushed. The starting values make each result cross the end of memory.
    const Case cases[] = {
        {"TSX", 0x30, 0x1111, 0xFFFF, 0x0000, 0xFFFF},
        {"TXS", 0x35, 0x0000, 0x1111, 0x0000, 0xFFFF},
        {"INS", 0x31, 0x1111, 0xFFFF, 0x1111, 0x0000},
        {"DES", 0x34, 0x1111, 0x0000, 0x1111, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMachine tm;
        tm.load_program(0x0200, {c.opcode});
        tm->cpu.x = c.x;
        tm->cpu.sp = c.sp;
        tm->cpu.cc = 0xC0;
        EXPECT_EQ(cpu_execute(*tm), 3);
        EXPECT_EQ(tm->cpu.x, c.want_x);
        EXPECT_EQ(tm->cpu.sp, c.want_sp);
        // TSX and INS produce zero here, yet Z must stay clear: these instructions do not touch
        // the flags.
        EXPECT_EQ(tm->cpu.cc, 0xC0);
    }
}

TEST(CpuInterrupt, IsDroppedWhileIIsSet) {
    TestMachine tm;
    tm.poke_rom16(BasicRom::basic14k, 0xFFF8, 0x1234);
    const CpuRegs before{.a = 0x11, .b = 0x22, .x = 0x3344, .sp = 0x01FF, .pc = 0x0200, .cc = 0xD0};
    tm->cpu = before;
    cpu_interrupt(*tm, 0xFFF8);
    expect_registers(tm->cpu, before);
    for (uint16_t a = 0x01F8; a <= 0x01FF; ++a) EXPECT_EQ(tm->ram[a], 0) << "stacked at " << a;
}

TEST(CpuInterrupt, StacksSevenBytesSetsIAndJumpsThroughTheVector) {
    TestMachine tm;
    tm.poke_rom16(BasicRom::basic14k, 0xFFF8, 0x1234);
    tm->cpu = {.a = 0x11, .b = 0x22, .x = 0x3344, .sp = 0x01FF, .pc = 0x0200, .cc = 0xC0};
    // A marker just below the seven-byte frame; an eighth push would overwrite it.
    tm->ram[0x01F8] = 0xEE;
    cpu_interrupt(*tm, 0xFFF8);
    const std::vector<uint8_t> stacked(tm->ram.begin() + 0x01F8, tm->ram.begin() + 0x0200);
    EXPECT_EQ(stacked, (std::vector<uint8_t>{0xEE, 0xC0, 0x22, 0x11, 0x33, 0x44, 0x02, 0x00}));
    EXPECT_EQ(tm->cpu.sp, 0x01F8);
    EXPECT_EQ(tm->cpu.cc, 0xD0);
    EXPECT_EQ(tm->cpu.pc, 0x1234);
}

// The bus marks a read of the watched address 1 and a write 2, so the state an instruction
// leaves shows whether its last access to the operand was a read or a write.
TEST(CpuExecute, WatchSeesMemoryOperandsReadOrWritten) {
    struct Case {
        const char* name;
        std::vector<uint8_t> code;
        BreakState break_state;
        uint8_t memory_after; // the operand starts as 0x41
    };
    // INC and NEG read before they write, so the later write is what remains in break_state. TST
    // must end on a read because it stores nothing back. STAA leaves 0x00 since A is zero in the
    // fresh machine.
    const Case cases[] = {
        {"INC extended", {0x7C, 0x04, 0x00}, BreakState::write, 0x42},
        {"NEG extended", {0x70, 0x04, 0x00}, BreakState::write, 0xBF},
        {"INC indexed", {0x6C, 0x00}, BreakState::write, 0x42},
        {"TST extended", {0x7D, 0x04, 0x00}, BreakState::read, 0x41},
        {"TST indexed", {0x6D, 0x00}, BreakState::read, 0x41},
        {"CLR extended", {0x7F, 0x04, 0x00}, BreakState::write, 0x00},
        {"CLR indexed", {0x6F, 0x00}, BreakState::write, 0x00},
        {"LDAA extended", {0xB6, 0x04, 0x00}, BreakState::read, 0x41},
        {"STAA extended", {0xB7, 0x04, 0x00}, BreakState::write, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMachine tm;
        put(*tm, 0x0200, c.code);
        tm->cpu.pc = 0x0200;
        // The indexed cases use offset 0, so X alone has to point at the watched byte.
        tm->cpu.x = 0x0400;
        tm->ram[0x0400] = 0x41;
        tm->watch_address = 0x0400;
        EXPECT_GT(cpu_execute(*tm), 0);
        EXPECT_EQ(tm->break_state, c.break_state);
        EXPECT_EQ(tm->ram[0x0400], c.memory_after);
    }
}

} // namespace
} // namespace tolvex::test
