#include "app/speed_meter.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

// Ticks of 78,000 cycles every 78 ms, looked at every 500 ms: six or seven ticks between two
// looks, but over the window the figure stays within a tick of the truth.
TEST(SpeedMeter, EvensOutTheTicksThatFallIntoEachLook) {
    SpeedMeter meter;
    EXPECT_FALSE(meter.cycles_per_second());
    int64_t cycles = 0;
    int64_t next_tick = 0;
    for (int64_t ms = 0; ms <= 10'000; ms += 500) {
        while (next_tick <= ms) {
            cycles += 78'000;
            next_tick += 78;
        }
        meter.sample(ms, cycles);
        if (ms >= SpeedMeter::window_ms) {
            ASSERT_TRUE(meter.cycles_per_second());
            EXPECT_NEAR(*meter.cycles_per_second(), 1e6, 0.04e6) << ms;
        }
    }
    meter.restart();
    EXPECT_FALSE(meter.cycles_per_second());
    meter.sample(20'000, 0);
    meter.sample(20'500, 5'000'000);
    EXPECT_DOUBLE_EQ(*meter.cycles_per_second(), 1e7);
}

} // namespace
} // namespace tolvex
