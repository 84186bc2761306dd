/*
 * Checks the run loop cycle by cycle. The fixture tests fill RAM with known opcodes, set the blink
 * and slice counters on or near an event, run a small budget, then compare registers, counters and
 * the calls the test host recorded. The counters carry over from one run_cycles call to the next,
 * so the order of runs within a test matters. Where two ways of running must agree, a second
 * machine goes through the same `prepare` and serves as the reference. RunSplits does the same at
 * full scale, booting real BASIC sessions and comparing the final machines for several budget
 * sizes.
 */
#include "core/run_loop.h"

#include "core/cpu.h"
#include "core/memory.h"
#include "core/pause.h"
#include "harness/basic_session.h"
#include "harness/test_machine.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace tolvex {
namespace {

// One byte and two cycles long, so a run over NOPs moves PC by one and the cycle counters by two
// per instruction; the expected values below rest on that.
constexpr uint8_t nop = 0x01;
constexpr uint16_t irq_handler = 0x3000;
constexpr uint16_t nmi_handler = 0x3100;
constexpr uint16_t reset_handler = 0x3200;

// RAM full of NOPs, vectors into RAM, interrupts enabled, stack at 0x01FF.
struct RunLoop : ::testing::Test {
    test::TestMachine t;
    void SetUp() override { prepare(t); }
    // Static and taking the machine as a parameter, so that a test can bring a second machine to
    // the same starting state as the fixture's own.
    static void prepare(test::TestMachine& t) {
        t.poke_rom16(BasicRom::basic14k, irq_vector, irq_handler);
        t.poke_rom16(BasicRom::basic14k, nmi_vector, nmi_handler);
        t.poke_rom16(BasicRom::basic14k, reset_vector, reset_handler);
        // The reset clears RAM, loads PC from the reset vector and sets the condition codes to
        // 0xD0, so the NOP fill and the register values have to come after it.
        hard_reset(*t);
        t->ram.fill(nop);
        t->cpu.pc = 0x1000;
        t->cpu.sp = 0x01FF;
        // Bit 4, the interrupt mask, is clear here; with the 0xD0 a reset leaves, the periodic
        // interrupt would be dropped.
        t->cpu.cc = 0xC0;
        // Forgets the calls made during the reset, so the tests count refreshes and warnings from
        // zero.
        t.host = {};
    }
};

TEST_F(RunLoop, BudgetOfOneRunsOneInstructionWithItsBookkeeping) {
    run_cycles(*t, 1);
    EXPECT_EQ(t->cpu.pc, 0x1001);
    EXPECT_EQ(t->blink_cycles, 2);
    EXPECT_EQ(t->slice_cycles, 2);
    // A budget of zero or less runs nothing, whereas a budget of 1 ran a whole two-cycle NOP: PC
    // stays at 0x1001.
    run_cycles(*t, 0);
    run_cycles(*t, -5);
    EXPECT_EQ(t->cpu.pc, 0x1001);
}

TEST_F(RunLoop, LastInstructionMayOvershootTheBudget) {
    run_cycles(*t, 3); // two NOPs: 4 cycles
    EXPECT_EQ(t->cpu.pc, 0x1002);
    EXPECT_EQ(t->slice_cycles, 4);
}

TEST_F(RunLoop, SliceBoundaryPassesOnlyAboveItsLength) {
    // 3198 + 2 = 3200 equals the slice length and is not yet a boundary. The next NOP makes 3202,
    // which is, and the excess of 2 is carried over rather than cleared, so slices do not drift.
    t->slice_cycles = 3198;
    run_cycles(*t, 1);
    EXPECT_EQ(t->slice_cycles, 3200);
    EXPECT_EQ(t->slice_count, 0);
    run_cycles(*t, 1);
    EXPECT_EQ(t->slice_cycles, 2);
    EXPECT_EQ(t->slice_count, 1);
}

TEST_F(RunLoop, SixteenthSliceRefreshesThenInterrupts) {
    // The first boundary takes the count from 14 to 15, the second reaches 16 and wraps it to 0.
    // Only the wrap refreshes the screen, updates the status and interrupts.
    t->slice_count = 14;
    t->slice_cycles = 3200;
    run_cycles(*t, 1); // 15th boundary: nothing yet
    EXPECT_EQ(t->slice_count, 15);
    EXPECT_EQ(t.host.refreshes, 0);
    EXPECT_EQ(t->cpu.pc, 0x1001);

    t->slice_cycles = 3200;
    run_cycles(*t, 1); // 16th boundary
    EXPECT_EQ(t->slice_count, 0);
    EXPECT_EQ(t.host.refreshes, 1);
    EXPECT_EQ(t.host.status_updates, 1);
    EXPECT_EQ(t->cpu.pc, irq_handler);
    // The interrupt pushes seven bytes, 0x01FF - 7 = 0x01F8. The return address goes first, so its
    // high byte lies at 0x01FE and its low byte at 0x01FF.
    EXPECT_EQ(t->cpu.sp, 0x01F8);
    EXPECT_EQ(mem_read16(*t, 0x01FE), 0x1002); // the next instruction's address
}

TEST_F(RunLoop, MaskedInterruptIsDroppedButTheRefreshHappens) {
    // 0xC0 with the mask bit 4 set. The interrupt is not kept pending, but the host calls of the
    // sixteenth slice still come.
    t->cpu.cc = 0xD0;
    t->slice_count = 15;
    t->slice_cycles = 3200;
    run_cycles(*t, 1);
    EXPECT_EQ(t.host.refreshes, 1);
    EXPECT_EQ(t.host.status_updates, 1);
    EXPECT_EQ(t->cpu.pc, 0x1001);
    EXPECT_EQ(t->cpu.sp, 0x01FF);
}

TEST_F(RunLoop, PeriodicInterruptComesEvery51200Cycles) {
    // The offset 0xFE is -2, counted from the address after the branch: 0x1002 - 2 = 0x1000.
    t->ram[0x1000] = 0x20; // BRA to itself, 3 cycles
    t->ram[0x1001] = 0xFE;
    t->ram[irq_handler] = 0x3B; // RTI
    int entries = 0;
    // Sixteen slices of 3200 cycles make 51200. The extra 100 cycles leave room for the fourth
    // interrupt, which comes just above 4 * 51200, and stay far below the fifth.
    for (int cycles = 0; cycles < 4 * 51200 + 100;) {
        // The cost is added before the run, while PC still tells which instruction comes next: 10
        // cycles for the RTI, 3 for the branch. A budget of 1 runs one instruction, so an entry is
        // seen exactly once, before its RTI.
        cycles += t->cpu.pc == irq_handler ? 10 : 3;
        run_cycles(*t, 1);
        if (t->cpu.pc == irq_handler) ++entries;
    }
    EXPECT_EQ(entries, 4);
}

TEST_F(RunLoop, CursorBlinksAbove250000Cycles) {
    // One NOP makes 250002, above the limit; the blink flips the phase and leaves the excess of 2
    // in the counter.
    t->blink_cycles = 250000;
    const int phase = t->terminal.blink_phase;
    run_cycles(*t, 1);
    EXPECT_EQ(t->blink_cycles, 2);
    EXPECT_EQ(t->terminal.blink_phase, 1 - phase);
}

// Typing runs the firmware outside any budget: the counters move, the events wait. After the
// next budget's first instruction the counters are those of a machine that ran the same
// cycles in budgets, so the events keep their places in emulated time.
TEST_F(RunLoop, CyclesOutsideABudgetMoveTheCountersAndLeaveOneOfEachEventDue) {
    test::TestMachine budgets;
    prepare(budgets);
    // Both machines start with the same odd counter values, and the interrupt is masked so that
    // the reference machine stays in its loop when its refreshes come.
    for (test::TestMachine* m : {&t, &budgets}) {
        (*m)->ram[0x1000] = 0x20; // BRA to itself, 3 cycles
        (*m)->ram[0x1001] = 0xFE;
        (*m)->cpu.cc = 0xD0;
        (*m)->blink_cycles = 1000;
        (*m)->slice_cycles = 100;
        (*m)->slice_count = 3;
    }
    constexpr int64_t typed = 600'000;
    // Whole periods are taken off until one is left due: the blink counter goes from 601000 to
    // 351000, the slice counter from 600100 to 4900. The branch that follows adds 3 and passes one
    // boundary of each, ending at 101003 and 1703, as on the reference machine.
    count_cycles_without_events(*t, typed);
    EXPECT_GT(t->blink_cycles, blink_length);
    EXPECT_LE(t->blink_cycles, 2 * blink_length);
    EXPECT_GT(t->slice_cycles, slice_length);
    EXPECT_LE(t->slice_cycles, 2 * slice_length);
    const int phase = t->terminal.blink_phase;

    run_cycles(*t, 1);
    run_cycles(*budgets, typed + 3);
    EXPECT_EQ(t->blink_cycles, budgets->blink_cycles);
    EXPECT_EQ(t->slice_cycles, budgets->slice_cycles);
    EXPECT_EQ(t->slice_count, budgets->slice_count);
    EXPECT_EQ(t->terminal.blink_phase, 1 - phase); // the one blink that was due
    EXPECT_EQ(t.host.refreshes, 0);                // the refreshes passed were dropped
    EXPECT_GT(budgets.host.refreshes, 0);
}

TEST_F(RunLoop, UndefinedOpcodeEndsTheBudget) {
    struct Case {
        int stop_on_invalid;
        bool paused_after;
        int warnings;
    };
    for (const Case c : {Case{0, false, 0}, Case{1, true, 1}}) {
        SCOPED_TRACE(c.stop_on_invalid);
        // Each case needs fresh RAM, PC and warning list, or the second would start from what the
        // first left.
        SetUp();
        t->slice_cycles = 0;
        t->settings.stop_on_invalid = c.stop_on_invalid;
        t->ram[0x1001] = 0x02; // undefined
        run_cycles(*t, 78000);
        EXPECT_EQ(t->cpu.pc, 0x1002);
        EXPECT_EQ(t->slice_cycles, 2); // the undefined code moved no counter
        EXPECT_EQ(t->paused, c.paused_after);
        EXPECT_EQ(t.host.warning_count(MessageRow::illegal_opcode), c.warnings);
        // run_cycles does not look at `paused`: it runs on even in the case that has just paused
        // the machine, so holding still is up to the caller.
        run_cycles(*t, 1); // the next budget goes on past it
        EXPECT_EQ(t->cpu.pc, 0x1003);
    }
}

TEST_F(RunLoop, CountsTheCyclesItRunsUpToAnUndefinedOpcode) {
    t->ram[0x1003] = 0x02; // undefined
    run_cycles(*t, 78000);
    EXPECT_EQ(t->cycles_run, 6); // three NOPs
    run_cycles(*t, 3);
    EXPECT_EQ(t->cycles_run, 10); // the overshoot counts too
    // A direct cpu_execute counts its cycles too, so cycles_run does not depend on run_cycles: 10
    // + 2 = 12.
    cpu_execute(*t);
    EXPECT_EQ(t->cycles_run, 12);
}

TEST_F(RunLoop, ProgramResetOnlyMovesPcAndRestartsTheBlink) {
    t->cpu = {0x11, 0x22, 0x3333, 0x4444, 0x1000, 0xC5};
    t->blink_cycles = 1234;
    t->slice_cycles = 99;
    t->slice_count = 7;
    t->ram[0x2000] = 0x77;
    // PC comes from the NMI vector. The slice counters are left alone, so the periodic interrupt
    // keeps its place in time, while the blink starts over.
    program_reset(*t);
    EXPECT_EQ(t->cpu.pc, nmi_handler);
    EXPECT_EQ(t->cpu.a, 0x11);
    EXPECT_EQ(t->cpu.b, 0x22);
    EXPECT_EQ(t->cpu.x, 0x3333);
    EXPECT_EQ(t->cpu.sp, 0x4444);
    EXPECT_EQ(t->cpu.cc, 0xC5);
    EXPECT_EQ(t->blink_cycles, 0);
    EXPECT_EQ(t->slice_cycles, 99);
    EXPECT_EQ(t->slice_count, 7);
    EXPECT_EQ(t->ram[0x2000], 0x77);
}

TEST_F(RunLoop, HardResetPowersTheMachineUpAgain) {
    t->cpu = {0x11, 0x22, 0x3333, 0x4444, 0x1000, 0x05};
    // Cleared first, so that the 0xFF expected in register 0x07 can only come from the reset.
    t->io.fill(0);
    t->terminal.cursor_pos = 500;
    hard_reset(*t);
    EXPECT_EQ(t->cpu.pc, reset_handler);
    EXPECT_EQ(t->cpu.cc, 0xD0);
    EXPECT_EQ(t->cpu.a, 0x11); // the firmware sets the others
    EXPECT_EQ(t->cpu.sp, 0x4444);
    EXPECT_EQ(t->ram[0x1000], 0);
    EXPECT_EQ(t->ram[0xFFFF], 0);
    EXPECT_EQ(t->io[0x07], 0xFF);
    EXPECT_EQ(t->terminal.cursor_pos, 0);
    EXPECT_EQ(t->blink_cycles, 0);
}

TEST_F(RunLoop, HardResetAppliesTheRamChoice) {
    // The choice takes effect at the reset that follows it. With choice 0 there is no RAM at
    // 0x4000: the write is lost and the read gives 0.
    for (int choice : {0, 1, 2}) {
        t->settings.ram_choice = static_cast<RamChoice>(choice);
        hard_reset(*t);
        mem_write(*t, 0x4000, 0x5A);
        EXPECT_EQ(mem_read(*t, 0x4000), choice == 0 ? 0 : 0x5A) << choice;
    }
}

TEST_F(RunLoop, HardResetKeepsThePauseState) {
    for (bool paused : {false, true}) {
        set_paused(*t, paused ? 1 : 0);
        t.host.pause_marks.clear();
        hard_reset(*t);
        EXPECT_EQ(t->paused, paused);
        ASSERT_EQ(t.host.pause_marks.size(), 2u);
        EXPECT_TRUE(t.host.pause_marks[0]); // paused while the machine is rebuilt
        EXPECT_EQ(t.host.pause_marks[1], paused);
    }
}

TEST_F(RunLoop, DebuggerOwnsThePauseStateWhileOpen) {
    set_paused(*t, true);
    // Set after the pause, because from here on set_paused changes nothing: neither the call
    // below, nor the reset, nor the stop at the undefined opcode may move the state or mark it,
    // though the warning is still given.
    t->debugger_open = true;
    t.host.pause_marks.clear();
    set_paused(*t, false);
    hard_reset(*t);
    t->settings.stop_on_invalid = true;
    t->ram[t->cpu.pc] = 0x02;
    t->ram[reset_handler] = 0x02;
    run_cycles(*t, 10);
    EXPECT_TRUE(t->paused);
    EXPECT_TRUE(t.host.pause_marks.empty());
    EXPECT_EQ(t.host.warning_count(MessageRow::illegal_opcode), 1);
}

TEST_F(RunLoop, PastUndefinedGoesOnWhereTheNextBudgetWould) {
    test::TestMachine by_budgets;
    prepare(by_budgets);
    // Two NOPs, then an undefined opcode, over and over. The 200 cycles are 100 NOPs, about 150
    // bytes, so the run ends well inside the pattern.
    for (uint16_t a = 0x1002; a < 0x1100; a += 3) t->ram[a] = by_budgets->ram[a] = 0x02;
    run_cycles_past_undefined(*t, 200);
    // An undefined opcode ends a budget early, so the reference asks again for the cycles still
    // owed.
    while (by_budgets->cycles_run < 200)
        run_cycles(*by_budgets, 200 - int32_t(by_budgets->cycles_run));
    EXPECT_EQ(t->cycles_run, by_budgets->cycles_run);
    EXPECT_EQ(t->cpu.pc, by_budgets->cpu.pc);
    EXPECT_EQ(t->slice_cycles, by_budgets->slice_cycles);
    EXPECT_EQ(t.host.warning_count(MessageRow::illegal_opcode), 0);
}

TEST_F(RunLoop, PastUndefinedStillEndsWhereNothingButUndefinedOpcodesRuns) {
    t->ram.fill(0x00);
    t->rom_image_14k.fill(0x00);
    run_cycles_past_undefined(*t, 1000);
    // Undefined opcodes cost no cycles, so a cycle budget alone would never run out here; the run
    // needs its bound on the number passed over.
    EXPECT_EQ(t->cycles_run, 0);
    EXPECT_EQ(t->cpu.pc, 0x1000 + 1001); // a thousand passed over, the next one ends it
}

TEST_F(RunLoop, PastUndefinedStopsAtTheFirstWithTheStopOption) {
    t->settings.stop_on_invalid = true;
    t->ram[0x1002] = 0x02;
    run_cycles_past_undefined(*t, 1000);
    EXPECT_EQ(t->cpu.pc, 0x1003);
    EXPECT_TRUE(t->paused);
    EXPECT_EQ(t.host.warning_count(MessageRow::illegal_opcode), 1);
}

// The run keeps its registers in locals between events, counts down to the next one and
// counts the turns of the firmware's key wait instead of running them; split into budgets of
// any size, or watched for the debugger, it must end in the very same machine.
struct RunSplits : ::testing::TestWithParam<std::pair<BasicRom, const char*>> {
    // Boots, types and starts the parameter's program the same way for each split; only `run`
    // differs. An empty program leaves the firmware at its key wait.
    static void run_program(test::BasicSession& s, const std::function<void(Machine&)>& run) {
        s.power_on();
        const std::string program = GetParam().second;
        if (!program.empty()) {
            s.type(program);
            s.machine().keyboard_sim = {};
            s.start("RUN", 0);
        }
        run(s.machine());
    }
};

TEST_P(RunSplits, AnySplitOfTheBudgetsEndsInTheSameMachine) {
    constexpr int64_t total = 3'000'000;
    const auto in_budgets = [](int32_t size, bool watched) {
        return [=](Machine& m) {
            m.debugger_open = watched;
            // Counted from where the boot and the typing ended. The last budget is cut to what
            // remains, so each split stops after the first instruction that reaches `end`; a full
            // last budget would run on and end elsewhere.
            const int64_t end = m.cycles_run + total;
            while (m.cycles_run < end)
                run_cycles(m, static_cast<int32_t>(std::min<int64_t>(size, end - m.cycles_run)));
            m.debugger_open = false;
        };
    };
    test::BasicSession whole(GetParam().first);
    run_program(whole, in_budgets(78'000, false));
    const Machine& w = whole.machine();
    // A size of 1 returns after each instruction, 3201 lies just above a slice and 250001 just
    // above a blink, so the budgets end at shifting places around the events.
    for (const auto& [size, watched] : {std::pair{1, false},
                                        {7, false},
                                        {3'201, false},
                                        {250'001, false},
                                        {1, true},
                                        {78'000, true}}) {
        SCOPED_TRACE(::testing::Message() << size << (watched ? " watched" : ""));
        test::BasicSession split(GetParam().first);
        run_program(split, in_budgets(size, watched));
        const Machine& s = split.machine();
        EXPECT_EQ(s.cpu.pc, w.cpu.pc);
        EXPECT_EQ(s.cpu.a, w.cpu.a);
        EXPECT_EQ(s.cpu.b, w.cpu.b);
        EXPECT_EQ(s.cpu.x, w.cpu.x);
        EXPECT_EQ(s.cpu.sp, w.cpu.sp);
        EXPECT_EQ(s.cpu.cc, w.cpu.cc);
        EXPECT_EQ(s.cycles_run, w.cycles_run);
        EXPECT_EQ(s.blink_cycles, w.blink_cycles);
        EXPECT_EQ(s.slice_cycles, w.slice_cycles);
        EXPECT_EQ(s.slice_count, w.slice_count);
        EXPECT_EQ(s.terminal.blink_phase, w.terminal.blink_phase);
        EXPECT_TRUE(s.ram == w.ram);
        EXPECT_EQ(split.rows(), whole.rows());
    }
}

// The first program computes and prints; the other two spend the run in the key wait of each ROM.
INSTANTIATE_TEST_SUITE_P(
    Programs, RunSplits,
    ::testing::Values(std::pair{BasicRom::basic14k, "10 A=A+1:PRINT A;\n20 IF A<400 THEN 10\n"},
                      std::pair{BasicRom::basic14k, ""}, // waiting for a key all along
                      std::pair{BasicRom::basic8k, ""}));

} // namespace
} // namespace tolvex
