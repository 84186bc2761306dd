/*
 * Holds the one-line disassembler to hand-written lines and to the processor itself. Each test
 * puts bytes into a fresh DebuggerMachine, calls disassemble with a string and an address, then
 * looks at the text, the returned address or the machine. The table fixes the columns and the wrap
 * at 0xFFFF; the tests after it require that decoding trips no watch, moves no tape and agrees on
 * length with cpu_execute.
 */
#include "app/debugger/disassembler.h"

#include "core/cpu.h"
#include "core/memory.h"
#include "debugger_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tolvex::test {
namespace {

struct Decoding {
    int address; // may lie above 0xFFFF, as a listing's running address does
    std::vector<uint8_t> bytes;
    std::string line;
    // Not wrapped either: a three-byte JMP at 0xFFFE gives 0x10001.
    int next;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Decoding.
void PrintTo(const Decoding& c, std::ostream* os) {
    *os << c.line;
}

class Disassembly : public testing::TestWithParam<Decoding> {};

TEST_P(Disassembly, WritesTheFixedColumnLineAndReturnsTheNextAddress) {
    DebuggerMachine d;
    // The cast wraps 0x10005 to 0x0005, while disassemble below gets the address unwrapped.
    d.put(static_cast<uint16_t>(GetParam().address), GetParam().bytes);
    // Old text in the string shows that disassemble replaces it and does not append.
    std::string line = "left over from before";
    EXPECT_EQ(disassemble(d.m, line, GetParam().address), GetParam().next);
    EXPECT_EQ(line, GetParam().line);
    EXPECT_EQ(line.size(), disassembly_line_length);
}

// Branch targets count from the next instruction and wrap: 0x0202 - 4 = 0x01FE, and 0x0012 - 128 =
// 0xFF92. An unknown opcode takes one byte, so the 0x86 after 0x00 stays out of the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, Disassembly,
    testing::Values(Decoding{0xC000, {0xBD, 0xF8, 0x00}, "c000 bdf800    JSR   $f800    ", 0xC003},
                    Decoding{0x0100, {0x86, 0x41}, "0100 8641      LDAA  #$41     ", 0x0102},
                    Decoding{0x0200, {0x26, 0xFC}, "0200 26fc      BNE   $01fe    ", 0x0202},
                    Decoding{0x0300, {0x97, 0x10}, "0300 9710      STAA  /$10     ", 0x0302},
                    Decoding{0x0400, {0xA6, 0x05}, "0400 a605      LDAA  $05,X    ", 0x0402},
                    Decoding{0x0500, {0xCE, 0x12, 0x34}, "0500 ce1234    LDX   #$1234   ", 0x0503},
                    Decoding{0x0600, {0x00, 0x86}, "0600 00        ????           ", 0x0601},
                    Decoding{0x0700, {0x44}, "0700 44        LSRA           ", 0x0701},
                    Decoding{0x0800, {0xB7, 0xAB, 0xCD}, "0800 b7abcd    STAA  $abcd    ", 0x0803},
                    Decoding{0x0900, {0x9D, 0x80}, "0900 9d80      JSR   /$80     ", 0x0902},
                    Decoding{0x0A00, {0x20, 0xFE}, "0a00 20fe      BRA   $0a00    ", 0x0A02},
                    Decoding{0x10005, {0x86, 0x41}, "0005 8641      LDAA  #$41     ", 0x10007},
                    Decoding{0xFFF0, {0x20, 0x7F}, "fff0 207f      BRA   $0071    ", 0xFFF2},
                    Decoding{0x0010, {0x20, 0x80}, "0010 2080      BRA   $ff92    ", 0x0012},
                    Decoding{0xFFFE, {0x7E, 0x12, 0x34}, "fffe 7e1234    JMP   $1234    ", 0x10001},
                    Decoding{
                        0xFFFF, {0x8E, 0xAB, 0xCD}, "ffff 8eabcd    LDS   #$abcd   ", 0x10002}));

TEST(Disassembler, DecodingTheWatchedAddressTripsNothing) {
    DebuggerMachine d;
    std::string line;
    d.put(0x0200, {0xCE, 0x00, 0x00});
    // The last operand byte, which decoding has to read.
    d.m.watch_address = 0x0202;
    disassemble(d.m, line, 0x0200);
    EXPECT_EQ(d.m.break_state, BreakState::none);
}

// The data register shows what it last held; the tape stays under the head.
TEST(Disassembler, DecodingOverTheCassetteRegisterLeavesTheTapeWhereItIs) {
    DebuggerMachine d;
    d.m.tape.image = {0x5A, 0x6B};
    d.m.tape.length = d.m.tape.capacity = 2;
    d.m.tape.mounted = true;
    d.m.io[0x07] = 0xCE; // LDX immediate: its operand is the cassette status and data
    // Differs from both tape bytes, so a byte fetched from the tape would show in the line.
    d.m.io[0x09] = 0x44;
    std::string line;
    disassemble(d.m, line, 0x8007);
    EXPECT_EQ(line, "8007 ce0344    LDX   #$0344   ");
    EXPECT_EQ(d.m.tape.position, 0u);
}

// The processor steps over as many bytes as the listing shows, for every opcode; calls are
// checked by the return address they push.
TEST(Disassembler, EveryOpcodeIsAsLongAsTheProcessorTakesIt) {
    for (int op = 0; op < 256; ++op) {
        // These go elsewhere without pushing a return address, so nothing afterwards tells their
        // length.
        if (op == 0x39 || op == 0x3B || op == 0x6E || op == 0x7E) continue; // RTS RTI JMP
        SCOPED_TRACE(op);
        DebuggerMachine d;
        // The zero offset makes a branch land on the next instruction whether taken or not, BSR
        // included.
        d.t.load_program(0x0200, {static_cast<uint8_t>(op), 0x00, 0x40});
        d.m.cpu.x = 0x0300;
        // A call pushes the low byte at 0x01F0 and the high byte at 0x01EF, where the check reads
        // them.
        d.m.cpu.sp = 0x01F0;
        std::string line;
        const int next = disassemble(d.m, line, 0x0200);
        cpu_execute(d.m);
        const bool call = op == 0x3F || op == 0x9D || op == 0xAD || op == 0xBD;
        EXPECT_EQ(call ? mem_read16(d.m, 0x01EF) : d.m.cpu.pc, next);
    }
}

} // namespace
} // namespace tolvex::test
