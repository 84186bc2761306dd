#include "app/timer_tick.h"

#include "core/keyboard_sim.h"
#include "core/run_loop.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

// A branch to itself with the interrupt masked, whose 3 or 4 cycles divide every budget here,
// and a firmware key routine that is nothing but
// its two fixed points: the wait loop branching to itself and the read going back to it.
struct TimerTick : testing::Test {
    test::TestMachine t;
    void SetUp() override {
        t.poke_rom(BasicRom::basic14k, key_read, 0x20); // BRA key_wait_loop
        t.poke_rom(BasicRom::basic14k, key_read + 1, key_wait_loop - key_read - 2);
        t.poke_rom(BasicRom::basic14k, key_wait_loop, 0x20); // BRA *
        t.poke_rom(BasicRom::basic14k, key_wait_loop + 1, 0xFE);
        hard_reset(*t);
        t.load_program(0x1000, {0x20, 0xFE}); // BRA *
        t->cpu.cc = 0xD0;
        t.host = {};
    }
    void type(const std::string& text, int batch_size) {
        keyboard_sim_load_text(*t, text);
        t->keyboard_sim.batch_size = batch_size;
        t->keyboard_sim.state = SimState::running;
        t->cpu.pc = key_wait_loop;
    }
};

TEST_F(TimerTick, RunsTheSpeedInKilohertzTimes78Cycles) {
    for (const int speed : {100, 1000, 3000}) {
        t->settings.speed_khz = speed;
        t->blink_cycles = 0;
        timer_tick(*t);
        EXPECT_EQ(t->blink_cycles, speed * 78) << speed << " kHz";
    }
}

TEST_F(TimerTick, PausedOnlyShowsTheScreen) {
    t->paused = true;
    timer_tick(*t);
    EXPECT_EQ(t.host.refreshes, 1);
    EXPECT_EQ(t->cpu.pc, 0x1000);
    EXPECT_EQ(t->blink_cycles, 0);
}

TEST_F(TimerTick, TypingFeedsTenBatchesEvenWhilePausedAndSkipsTheBudget) {
    t->paused = true;
    type("ABCDEFGHIJKLMNOP", 1);
    timer_tick(*t);
    EXPECT_EQ(t->keyboard_sim.position, 10u);
    EXPECT_EQ(t->keyboard_sim.state, SimState::running);
    EXPECT_EQ(t.host.refreshes, 10); // one per batch, none for the pause
    EXPECT_EQ(t->cycles_run, 9 * 3); // the nine BRA from the key read back to the wait loop
    EXPECT_EQ(t->blink_cycles, t->cycles_run);
}

TEST_F(TimerTick, SimulationThatEndsDuringTheTickLeavesItTheNormalBudget) {
    type("AB", 40);
    timer_tick(*t);
    EXPECT_EQ(t->keyboard_sim.state, SimState::idle);
    EXPECT_GE(t->blink_cycles, 1000 * 78);
}

} // namespace
} // namespace tolvex
