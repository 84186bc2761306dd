#include "app/timer_tick.h"

#include "core/keyboard_sim.h"
#include "core/run_loop.h"
#include "devices/tape.h"

#include <chrono>

namespace tolvex {

void tick_share(Machine& m, int32_t cycles) {
    // The simulation types even while paused: pausing stops only the normal budget.
    if (m.keyboard_sim.state == SimState::running)
        for (int batch = 0; batch < sim_batches_per_tick; ++batch) keyboard_sim_tick(m);
    // The processor ran inside the simulation; a simulation that has just ended leaves the
    // tick to the normal budget.
    if (m.keyboard_sim.state != SimState::idle) return;
    if (m.paused)
        m.events->display_refresh();
    else
        run_cycles(m, cycles);
}

namespace {

void one_tick(Machine& m) {
    tick_share(m, m.settings.speed_khz * timer_period_ms);
}

} // namespace

void timer_tick(Machine& m) {
    if (m.warp) {
        // As many ticks as fit in most of the timer's period, so that the window still has
        // time to show the screen and take the keys.
        const auto deadline = std::chrono::steady_clock::now() + warp_share;
        do one_tick(m);
        while (!m.paused && std::chrono::steady_clock::now() < deadline);
    } else {
        one_tick(m);
    }
    tape_flush_when_quiet(m);
}

} // namespace tolvex
