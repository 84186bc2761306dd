/*
 * Drives the debugger the way its window would: the tests fill in the window's boxes, press Exec
 * through start_run and let debugger_tick carry the run on while the run timer is active. The
 * results are read back from the machine (PC, watch address, pause state) and from the window
 * (register texts, listing, timer flag). The window has to be open before a run, which the
 * Debugger fixture sees to in its constructor. One table holds the rules of the break check boxes
 * and another those of the step modes; single tests cover opening, closing and the register boxes.
 */
#include "app/debugger/execution_control.h"

#include "app/debugger/debugger_window.h"
#include "core/pause.h"
#include "core/run_loop.h"
#include "debugger_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tolvex::test {
namespace {

constexpr uint8_t nop = 0x01;
constexpr uint16_t start = 0x0200;
constexpr uint8_t rts = 0x39;

// RAM full of NOPs with a program at 0x0200 and a subroutine (NOP, RTS) at 0x3000, beyond
// where a tick of NOPs from 0x0200 ends (0x1588); interrupts masked so that only the program
// runs; the debugger open.
struct Debugger : DebuggerMachine {
    // The order matters: a later fill would wipe out the program, and the registers are set before
    // open_debugger because the window lists the code at PC as it opens. The stack grows down from
    // 0x01F0, away from the program at 0x0200, so a pushed return address does not overwrite it.
    // Bit 4 of CC 0xD0 is the interrupt mask.
    explicit Debugger(const std::vector<uint8_t>& program) {
        m.ram.fill(nop);
        put(start, program);
        put(0x3000, {nop, rts});
        m.cpu.pc = start;
        m.cpu.sp = 0x01F0;
        m.cpu.cc = 0xD0;
        open_debugger(m, w);
    }
    // Presses Exec, then lets the run timer tick once if it was started.
    void exec(BreakType break_type, const char* address, bool on_exec, bool on_read,
              bool on_write) {
        w.checked_break_type = break_type;
        w.break_address_text = address;
        w.break_on_exec = on_exec;
        w.break_on_read = on_read;
        w.break_on_write = on_write;
        start_run(m, w);
        // A next step leaves the timer off and must not be followed by a tick. A run gets exactly
        // one, which is what makes the PC after exec() predictable.
        if (w.run_timer_active) debugger_tick(m, w);
    }
    // A listing line starts with four address digits. With at(), an empty listing fails the test
    // by an exception instead of being undefined behaviour.
    std::string first_listed() const { return w.code_at_pc.lines.at(0).substr(0, 4); }
};

// Both starting states are tried, because a close that forced one fixed state would pass with the
// other left out. A second window is refused while the first is open.
TEST(DebuggerWindow, KeepsThePauseStateItFoundAndOwnsItWhileOpen) {
    for (bool was_paused : {false, true}) {
        SCOPED_TRACE(was_paused);
        DebuggerMachine d;
        d.m.paused = was_paused;
        ASSERT_TRUE(open_debugger(d.m, d.w));
        EXPECT_TRUE(d.m.paused);
        EXPECT_TRUE(d.m.debugger_open);
        DebuggerWindow second;
        EXPECT_FALSE(open_debugger(d.m, second));

        set_paused(d.m, 0); // the Pause key: no effect
        d.m.settings.stop_on_invalid = true;
        // 0x00 is an undefined opcode, placed at PC so that the single step is certain to meet an
        // invalid instruction.
        d.put(d.m.cpu.pc, {0x00});
        single_step(d.m, d.w); // warns, but its pause request has no effect either
        EXPECT_EQ(d.t.host.warning_count(MessageRow::illegal_opcode), 1);
        EXPECT_TRUE(d.m.paused);

        close_debugger(d.m, d.w);
        EXPECT_FALSE(d.m.debugger_open);
        EXPECT_EQ(d.m.paused, was_paused);
        // The last mark the host received must be the restored state, or the host and the machine
        // would disagree after closing.
        EXPECT_EQ(d.t.host.pause_marks.back(), was_paused);
    }
}

TEST(DebuggerWindow, OpensInNextStepModeWithTheRememberedBreakAddress) {
    DebuggerMachine d;
    // Starts from a mode other than next_step, so that the checks below prove that opening resets
    // it in the machine as well as in the window.
    d.m.debugger.break_type = BreakType::run_until_break;
    d.m.settings.break_address = 0xabcd;
    // Two bytes below the wrap. The zero bytes there list as one line each, so the listing runs
    // FFFE, FFFF, 0000.
    d.m.cpu.pc = 0xFFFE;
    open_debugger(d.m, d.w);
    EXPECT_EQ(d.m.debugger.break_type, BreakType::next_step);
    EXPECT_EQ(d.w.checked_break_type, BreakType::next_step);
    EXPECT_EQ(d.w.break_address_text, "ABCD");
    EXPECT_FALSE(d.w.break_on_exec || d.w.break_on_read || d.w.break_on_write);
    ASSERT_EQ(d.w.code_at_pc.lines.size(), 20u);
    EXPECT_EQ(d.w.code_at_pc.lines[0], "FFFE 00        ????           ");
    EXPECT_EQ(d.w.code_at_pc.lines[2].substr(0, 4), "0000"); // on past the top of memory
    std::vector<bool> first_alone(20, false);
    first_alone[0] = true;
    EXPECT_EQ(d.w.code_at_pc.selected, first_alone);
    EXPECT_EQ(d.w.dump.lines.size(), 256u);
}

TEST(RegisterBoxes, ShowTheRegistersAndTheFlagsLine) {
    DebuggerMachine d;
    // CC 0xD5 is 1101 0101. The flags line leaves out the top two bits and shows the others from
    // bit 5 down to bit 0, hence 0 1 0 1 0 1.
    d.m.cpu = {.a = 0x1F, .b = 0xE2, .x = 0xBEEF, .sp = 0x01FF, .pc = 0xC00A, .cc = 0xD5};
    show_registers(d.m, d.w);
    EXPECT_EQ(d.w.x_text, "BEEF");
    EXPECT_EQ(d.w.s_text, "01FF");
    EXPECT_EQ(d.w.pc_text, "C00A");
    EXPECT_EQ(d.w.a_text, "1F");
    EXPECT_EQ(d.w.b_text, "E2");
    EXPECT_EQ(d.w.cc_text, "D5");
    EXPECT_EQ(d.w.flags_text, " 0 1 0 1 0 1");
    EXPECT_EQ(d.w.io_ports.lines.size(), 2u);

    // 0x14 (01 0100) and 0x0A (00 1010) mirror each other, so a line built from the wrong end
    // would swap them. 0xC0 sets just the two bits that the line leaves out.
    const std::pair<uint8_t, const char*> flags[] = {
        {0x00, " 0 0 0 0 0 0"}, {0xC0, " 0 0 0 0 0 0"}, {0x3F, " 1 1 1 1 1 1"},
        {0x21, " 1 0 0 0 0 1"}, {0x14, " 0 1 0 1 0 0"}, {0x0A, " 0 0 1 0 1 0"}};
    for (auto [cc, line] : flags) {
        d.m.cpu.cc = cc;
        show_registers(d.m, d.w);
        EXPECT_EQ(d.w.flags_text, line) << int{cc};
    }
}

// "12345" keeps four characters and "1FF" two, the blank in " 7" takes up one of its two, and
// empty or unreadable text gives 0. "-1" reads as -1, which is 0xFFFF in the 16-bit PC. The boxes
// and the listing are then rewritten from the registers, so they show what was really stored.
TEST(RegisterBoxes, ConfirmStoresEachBoxCutToItsRegister) {
    DebuggerMachine d;
    d.w.x_text = "12345";
    d.w.s_text = "";
    d.w.pc_text = "-1";
    d.w.a_text = "1FF";
    d.w.b_text = " 7";
    d.w.cc_text = "zz";
    confirm_registers(d.m, d.w);
    EXPECT_EQ(d.m.cpu.x, 0x1234);
    EXPECT_EQ(d.m.cpu.sp, 0x0000);
    EXPECT_EQ(d.m.cpu.pc, 0xFFFF);
    EXPECT_EQ(d.m.cpu.a, 0x1F);
    EXPECT_EQ(d.m.cpu.b, 0x07);
    EXPECT_EQ(d.m.cpu.cc, 0x00);
    EXPECT_EQ(d.w.pc_text, "FFFF");
    EXPECT_EQ(d.w.x_text, "1234");
    EXPECT_EQ(d.w.code_at_pc.lines.at(0).substr(0, 4), "FFFF");
}

// `pc` and `listed` differ when a data access breaks: PC is already past the instruction, while
// the listing starts at the instruction that made the access. Without a break `listed` stays empty
// and is not checked.
struct BreakCase {
    const char* what;
    std::vector<uint8_t> program;
    const char* address;
    bool on_exec, on_read, on_write;
    bool breaks;
    uint16_t pc;        // after the tick
    const char* listed; // first line of the listing after a break
};

// GoogleTest finds this overload by argument-dependent lookup and names the case in its messages
// instead of dumping the bytes of the struct.
void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.what;
}

class RunTick : public testing::TestWithParam<BreakCase> {};

TEST_P(RunTick, BreaksByTheRulesOfTheCheckBoxes) {
    const BreakCase& c = GetParam();
    Debugger d(c.program);
    d.exec(BreakType::run_until_break, c.address, c.on_exec, c.on_read, c.on_write);
    EXPECT_EQ(d.m.cpu.pc, c.pc);
    EXPECT_EQ(d.w.pc_text, hex_box_text(c.pc, 4));
    // A break switches the timer off; otherwise it stays on, ready for the next tick.
    EXPECT_EQ(d.w.run_timer_active, !c.breaks);
    if (c.breaks) {
        EXPECT_EQ(d.first_listed(), c.listed);
        EXPECT_EQ(d.t.host.refreshes, 1);
    }
}

// The expected addresses fit a tick of 5000 instructions. NOPs alone go from 0x0200 to 0x0200 +
// 0x1388 = 0x1588; a three-byte instruction in front leaves 4999 NOPs from 0x0203, which end at
// 0x158A. An Exec break stops before the instruction at the address runs, a Read or Write break
// after the instruction that made the access.
INSTANTIATE_TEST_SUITE_P(
    Rules, RunTick,
    testing::Values(
        BreakCase{
            "exec stops where PC arrives", {}, "0203", true, false, false, true, 0x0203, "0203"},
        BreakCase{"no exec: a whole tick", {}, "0203", false, false, true, false, 0x1588, ""},
        // Fetching the instruction at the address reads it; the listing's own read of it
        // before the run must not count.
        BreakCase{"no exec: the fetch there is a read",
                  {},
                  "0203",
                  false,
                  true,
                  false,
                  true,
                  0x0204,
                  "0203"},
        BreakCase{"read lists the reader",
                  {0xB6, 0x40, 0x00},
                  "4000",
                  false,
                  true,
                  false,
                  true,
                  0x0203,
                  "0200"},
        BreakCase{"a read without Read",
                  {0xB6, 0x40, 0x00},
                  "4000",
                  false,
                  false,
                  true,
                  false,
                  0x158A,
                  ""},
        BreakCase{"write lists the writer",
                  {0xB7, 0x40, 0x00},
                  "4000",
                  false,
                  false,
                  true,
                  true,
                  0x0203,
                  "0200"},
        BreakCase{"INC is a write, not a read",
                  {0x7C, 0x40, 0x00},
                  "4000",
                  false,
                  true,
                  false,
                  false,
                  0x158A,
                  ""},
        BreakCase{"INC breaks on Write",
                  {0x7C, 0x40, 0x00},
                  "4000",
                  false,
                  false,
                  true,
                  true,
                  0x0203,
                  "0200"},
        // LDAA's read of the address it lands on does not count; the next fetch does.
        BreakCase{"landing on the address: Exec alone decides",
                  {0xB6, 0x02, 0x03},
                  "0203",
                  false,
                  true,
                  false,
                  true,
                  0x0204,
                  "0203"},
        BreakCase{"landing on a read address with Exec",
                  {0xB6, 0x02, 0x03},
                  "0203",
                  true,
                  true,
                  false,
                  true,
                  0x0203,
                  "0203"}));

// When `running` is true, the tick ran out without a stop: `pc` is where it ended, and the listing
// is not checked.
struct StepCase {
    const char* what;
    BreakType break_type;
    std::vector<uint8_t> program;
    bool on_exec;
    uint16_t pc; // after Exec and, if it started a run, one tick
    bool running;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.what;
}

// BSR to an RTS 16 bytes further on.
const std::vector<uint8_t> bsr_to_rts = {0x8D, 0x10, nop, nop, nop, nop, nop, nop, nop, nop,
                                         nop,  nop,  nop, nop, nop, nop, nop, nop, rts};

// The plain TESTs of the same name further down derive from testing::Test, not from this class,
// and take no parameter.
class Stepping : public testing::TestWithParam<StepCase> {};

TEST_P(Stepping, StopsWhereTheModeSays) {
    const StepCase& c = GetParam();
    Debugger d(c.program);
    // With Exec off, a run passes through 0x1234 on its way to 0x1588 without stopping. With Exec
    // on, a step over watches the address after the instruction instead, so 0x1234 does not decide
    // the outcome.
    d.exec(c.break_type, "1234", c.on_exec, false, false);
    EXPECT_EQ(d.m.cpu.pc, c.pc);
    EXPECT_EQ(d.w.run_timer_active, c.running);
    EXPECT_EQ(d.w.break_address_text, "1234"); // the box never shows the return address
    EXPECT_EQ(d.m.settings.break_address, 0x1234);
    if (!c.running) {
        EXPECT_EQ(d.first_listed(), hex_box_text(c.pc, 4));
    }
}

// The BSR at 0x0200 goes to 0x0202 + 0x10 = 0x0212, where the RTS lies, and returns to 0x0202. In
// the JSR case without Exec, the JSR, the NOP and the RTS use three of the 5000 instructions, and
// 4997 NOPs from 0x0203 end at 0x1588. LSRA starts a timed run to the byte after it, whereas NOP
// is stepped at once and needs no Exec box.
INSTANTIATE_TEST_SUITE_P(
    Modes, Stepping,
    testing::Values(
        StepCase{"next step", BreakType::next_step, {0x86, 0x41}, false, 0x0202, false},
        StepCase{"over JSR to its return",
                 BreakType::step_over,
                 {0xBD, 0x30, 0x00},
                 true,
                 0x0203,
                 false},
        StepCase{"over JSR without Exec: until Stop",
                 BreakType::step_over,
                 {0xBD, 0x30, 0x00},
                 false,
                 0x1588,
                 true},
        StepCase{"over BSR", BreakType::step_over, bsr_to_rts, true, 0x0202, false},
        StepCase{"over LSRA: one instruction", BreakType::step_over, {0x44}, true, 0x0201, false},
        StepCase{"over LSRA without Exec", BreakType::step_over, {0x44}, false, 0x1588, true},
        StepCase{"over NOP: a next step", BreakType::step_over, {nop}, false, 0x0201, false}));

TEST(Stepping, StepOverKeepsWatchingTheReturnAddressUntilTheNextExec) {
    Debugger d({0xBD, 0x30, 0x00});
    d.exec(BreakType::step_over, "1234", true, false, false);
    EXPECT_EQ(d.m.watch_address, 0x0203);
    // A next step starts no run, yet it too loads the watch address from the box, which replaces
    // the return address 0x0203.
    d.exec(BreakType::next_step, "1234", true, false, false);
    EXPECT_EQ(d.m.watch_address, 0x1234);
}

TEST(Stepping, NextStepDuringARunEndsItAndStepsOnce) {
    Debugger d({});
    // With the three boxes off nothing can break, so the run is still on after its first tick.
    d.exec(BreakType::run_until_break, "0000", false, false, false);
    ASSERT_TRUE(d.w.run_timer_active);
    const uint16_t pc = d.m.cpu.pc;
    d.w.checked_break_type = BreakType::next_step;
    start_run(d.m, d.w);
    EXPECT_FALSE(d.w.run_timer_active);
    EXPECT_EQ(d.m.cpu.pc, pc + 1);
}

// The tick ends at 0x1588 with the run still on, so it is stop_run that ends it and brings the
// listing there.
TEST(Stepping, StopEndsTheRunAndListsTheCodeAtPc) {
    Debugger d({});
    d.exec(BreakType::run_until_break, "0000", false, false, false);
    stop_run(d.m, d.w);
    EXPECT_FALSE(d.w.run_timer_active);
    EXPECT_EQ(d.first_listed(), "1588");
}

} // namespace
} // namespace tolvex::test
