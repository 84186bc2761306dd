// How many times each instruction reads and writes its operand, seen through the cassette
// data register: every read of 0x8009 takes a byte from the tape, and every write to a
// protected tape is refused with a warning.
#include "core/cpu.h"
#include "devices/tape.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvex {
namespace {

// Counts an instruction's bus accesses through two traces left in the tape deck and host: the tape
// position for reads and the number of tape_protected warnings for writes. The test body loads a
// case's bytes into a fresh machine, executes once and compares both counts, so a
// read-modify-write instruction has to show one of each. The instantiation at the end supplies the
// cases, and PrintTo names them in failure messages.
struct BusCase {
    const char* name;
    std::vector<uint8_t> code; // at 0x0200, X = 0x8000
    int reads;
    int writes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BusCase.
void PrintTo(const BusCase& c, std::ostream* os) {
    *os << c.name;
}

class BusAccess : public ::testing::TestWithParam<BusCase> {};

TEST_P(BusAccess, OperandReadAndWrittenAsOftenAsTheInstructionSays) {
    test::TestMachine t;
    TapeDeck& deck = t->tape;
    deck.image.assign(4196, 0x11);
    // No case expects more than one read, so 100 bytes keep the tape from running out.
    deck.length = 100;
    deck.capacity = deck.image.size();
    deck.mounted = true;
    deck.tape_write_protect = true;
    deck.tape_name = "bus.k7";

    const BusCase& c = GetParam();
    for (std::size_t i = 0; i < c.code.size(); ++i) t->ram[0x0200 + i] = c.code[i];
    t->cpu.pc = 0x0200;
    // Indexed cases with offset 0x09 then reach 0x8000 + 0x09 = 0x8009.
    t->cpu.x = 0x8000;
    t->cpu.sp = 0x01FF;
    cpu_execute(*t);
    // A refused write must not move the tape: STAA writes once and still expects position 0.
    EXPECT_EQ(static_cast<int>(deck.position), c.reads);
    EXPECT_EQ(t.host.warning_count(MessageRow::tape_protected), c.writes);
}

// A 16-bit operand covers two addresses, so these cases choose which byte meets 0x8009: LDD at
// 0x8008 does so with its low byte, LDX at 0x8009 with its high byte. JMP and JSR take the address
// as a target and must not access it as data.
INSTANTIATE_TEST_SUITE_P(
    Instructions, BusAccess,
    ::testing::Values(BusCase{"CLR extended", {0x7F, 0x80, 0x09}, 0, 1},
                      BusCase{"CLR indexed", {0x6F, 0x09}, 0, 1},
                      BusCase{"TST extended", {0x7D, 0x80, 0x09}, 1, 0},
                      BusCase{"TST indexed", {0x6D, 0x09}, 1, 0},
                      BusCase{"NEG extended", {0x70, 0x80, 0x09}, 1, 1},
                      BusCase{"COM extended", {0x73, 0x80, 0x09}, 1, 1},
                      BusCase{"LSR extended", {0x74, 0x80, 0x09}, 1, 1},
                      BusCase{"ROR extended", {0x76, 0x80, 0x09}, 1, 1},
                      BusCase{"ASR extended", {0x77, 0x80, 0x09}, 1, 1},
                      BusCase{"ASL extended", {0x78, 0x80, 0x09}, 1, 1},
                      BusCase{"ROL extended", {0x79, 0x80, 0x09}, 1, 1},
                      BusCase{"DEC extended", {0x7A, 0x80, 0x09}, 1, 1},
                      BusCase{"INC extended", {0x7C, 0x80, 0x09}, 1, 1},
                      BusCase{"INC indexed", {0x6C, 0x09}, 1, 1},
                      BusCase{"LDAA extended", {0xB6, 0x80, 0x09}, 1, 0},
                      BusCase{"CMPB indexed", {0xE1, 0x09}, 1, 0},
                      BusCase{"BITA extended", {0xB5, 0x80, 0x09}, 1, 0},
                      BusCase{"STAA extended", {0xB7, 0x80, 0x09}, 0, 1},
                      BusCase{"STAB indexed", {0xE7, 0x09}, 0, 1},
                      BusCase{"LDD extended, low byte", {0xFC, 0x80, 0x08}, 1, 0},
                      BusCase{"LDX extended, high byte", {0xFE, 0x80, 0x09}, 1, 0},
                      BusCase{"ADDD indexed, low byte", {0xE3, 0x08}, 1, 0},
                      BusCase{"CPX extended, low byte", {0xBC, 0x80, 0x08}, 1, 0},
                      BusCase{"STD extended, low byte", {0xFD, 0x80, 0x08}, 0, 1},
                      BusCase{"STX indexed, high byte", {0xEF, 0x09}, 0, 1},
                      BusCase{"JMP extended", {0x7E, 0x80, 0x09}, 0, 0},
                      BusCase{"JSR indexed", {0xAD, 0x09}, 0, 0},
                      BusCase{"undefined code with operand bytes", {0x71, 0x80, 0x09}, 0, 0}));

} // namespace
} // namespace tolvex
