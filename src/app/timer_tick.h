// What the main window's timer does at each tick: type simulated keys, or run the processor
// for the tick's share of the speed setting, or, while paused, only show the screen.
#pragma once

#include "state/machine.h"

#include <chrono>
#include <cstdint>

namespace tolvex {

inline constexpr int timer_period_ms = 78;
inline constexpr int sim_batches_per_tick = 10;
// With `warp` set, the part of each tick the machine runs for, as fast as it can.
inline constexpr std::chrono::milliseconds warp_share{60};

// Then, a tape the machine has written is written back once the deck has gone quiet.
void timer_tick(Machine& m);

// A tick's work with `cycles` for the processor: the simulated keys, or those cycles unless
// paused. The desktop's tick gives it the speed's share, the page each frame's.
void tick_share(Machine& m, int32_t cycles);

} // namespace tolvex
