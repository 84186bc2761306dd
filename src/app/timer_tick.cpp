#include "app/timer_tick.h"

#include "core/keyboard_sim.h"
#include "core/run_loop.h"

namespace tolvex {

void timer_tick(Machine& m) {
    // The simulation types even while paused: pausing stops only the normal budget.
    if (m.keyboard_sim.state == SimState::running)
        for (int batch = 0; batch < sim_batches_per_tick; ++batch) keyboard_sim_tick(m);
    // The processor ran inside the simulation; a simulation that has just ended leaves the
    // tick to the normal budget.
    if (m.keyboard_sim.state != SimState::idle) return;
    if (m.paused)
        m.events->display_refresh();
    else
        run_cycles(m, m.settings.speed_khz * timer_period_ms);
}

} // namespace tolvex
