// Keys typed at the window reach BASIC whole and in order: while the machine is paused they
// wait for the run, and faster than a slow machine reads them they wait their turn.
#include "app/timer_tick.h"
#include "core/pause.h"
#include "devices/keyboard.h"
#include "harness/basic_session.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tolvex {
namespace {

struct Typing {
    bool paused;       // typed while paused, then the pause ends
    int lines;         // "N=N+1" and Return, each
    int keys_per_tick; // typed between two of the timer's ticks
    int speed_khz;
};

void PrintTo(const Typing& c, std::ostream* os) {
    *os << (c.paused ? "paused, " : "running, ") << c.lines << " lines";
}

class TypedKeys : public testing::TestWithParam<Typing> {};

// A key lost or out of place spoils its line: a syntax error, or N set to something else.
TEST_P(TypedKeys, ReachBasicInOrder) {
    const Typing c = GetParam();
    test::BasicSession s;
    Machine& m = s.machine();
    m.settings.speed_khz = c.speed_khz;
    set_paused(m, c.paused);
    const std::string line = "N=N+1\r";
    std::string keys;
    for (int i = 0; i < c.lines; ++i) keys += line;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        key_queue_press(m, static_cast<uint8_t>(keys[i]), false);
        if ((i + 1) % static_cast<std::size_t>(c.keys_per_tick) == 0) timer_tick(m);
    }
    EXPECT_TRUE(s.host().status_notes.empty());
    set_paused(m, false);
    for (int tick = 0; tick < 100'000 && (m.key_queue.count > 0 || m.key_queue.handed); ++tick)
        timer_tick(m);
    ASSERT_TRUE(s.run_until_waiting());
    s.type("CLS\n");
    EXPECT_EQ(s.command("PRINT N"), (test::Lines{std::to_string(c.lines), "READY"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedKeys,
                         testing::Values(
                             // Hundreds, then as many as the queue holds behind the first.
                             Typing{true, 50, 7, 1000}, Typing{true, 682, 50, 1000},
                             // 5 ms apart at 100 kHz: fifteen keys a tick.
                             Typing{false, 18, 15, 100}));

} // namespace
} // namespace tolvex
