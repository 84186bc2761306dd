// What the main window's timer does at each tick: type simulated keys, or run the processor
// for the tick's share of the speed setting, or, while paused, only show the screen.
#pragma once

#include "state/machine.h"

namespace tolvex {

inline constexpr int timer_period_ms = 78;
inline constexpr int sim_batches_per_tick = 10;

void timer_tick(Machine& m);

} // namespace tolvex
