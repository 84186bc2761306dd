#include "cli/headless_run.h"

#include "machine/run_loop.h"
#include "peripherals/keyboard_sim.h"

#include <algorithm>
#include <csignal>

namespace tolvex {

namespace {

constexpr int desktop_tick_ms = 78;

volatile std::sig_atomic_t signal_seen = 0;

void on_stop_signal(int signal) {
    signal_seen = signal;
    std::signal(signal, SIG_DFL);
}

// A signal that the shell ignores for a program in the background stays ignored.
void catch_unless_ignored(int signal) {
    if (std::signal(signal, on_stop_signal) == SIG_IGN) std::signal(signal, SIG_IGN);
}

bool typing_done(const Machine& m) {
    return !m.keyboard_sim.text;
}

} // namespace

void stop_runs_on_signals() {
    catch_unless_ignored(SIGINT);
    catch_unless_ignored(SIGTERM);
}

int stopping_signal() {
    return signal_seen;
}

void run_step(Machine& m, int64_t cycles_left) {
    if (m.keyboard_sim.state == SimRunning) {
        keyboard_sim_tick(m);
        return;
    }
    const int64_t budget = int64_t{m.settings.speed_khz} * desktop_tick_ms;
    run_cycles(m, static_cast<int32_t>(std::min(budget, cycles_left)));
}

RunEnd run_machine(Machine& m, const RunOptions& o) {
    const int64_t last_cycle = m.cycles_run + o.cycles.value_or(until_idle_default_cap);
    for (;;) {
        if (signal_seen != 0) return RunEnd::signal;
        if (m.paused) return RunEnd::illegal_opcode; // only the stop option pauses here
        const bool waiting = firmware_waits_for_key(m);
        if (waiting && !typing_done(m) && m.keyboard_sim.state == SimIdle)
            m.keyboard_sim.state = SimRunning;
        else if (waiting && typing_done(m) && o.until_idle)
            return RunEnd::asked;
        if (m.cycles_run >= last_cycle) return o.until_idle ? RunEnd::not_idle : RunEnd::asked;
        run_step(m, last_cycle - m.cycles_run);
    }
}

} // namespace tolvex
