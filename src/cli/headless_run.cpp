#include "cli/headless_run.h"

#include "app/timer_tick.h"
#include "core/keyboard_sim.h"
#include "core/run_loop.h"

#include <csignal>

namespace tolvex {

namespace {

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

// One tick of the desktop program's timer, without its wait. A tick that only runs the
// processor is cut to the `cycles_left` of the run; a tick that types is whole.
void run_step(Machine& m, int64_t cycles_left) {
    const int64_t budget = int64_t{m.settings.speed_khz} * timer_period_ms;
    if (m.keyboard_sim.state == SimState::idle && cycles_left < budget)
        run_cycles(m, static_cast<int32_t>(cycles_left));
    else
        timer_tick(m);
}

} // namespace

void stop_runs_on_signals() {
    catch_unless_ignored(SIGINT);
    catch_unless_ignored(SIGTERM);
    catch_unless_ignored(SIGHUP);
}

int stopping_signal() {
    return signal_seen;
}

RunEnd run_machine(Machine& m, const RunOptions& o) {
    // The machine is new, so its count starts at 0 and cannot overflow on the way.
    const int64_t last_cycle = o.cycles.value_or(until_idle_default_cap);
    for (;;) {
        if (signal_seen != 0) return RunEnd::signal;
        if (m.paused) return RunEnd::illegal_opcode; // only the stop option pauses here
        const bool waiting = firmware_waits_for_key(m);
        if (waiting && !typing_done(m) && m.keyboard_sim.state == SimState::idle)
            m.keyboard_sim.state = SimState::running;
        else if (waiting && typing_done(m) && o.until_idle)
            return RunEnd::asked;
        if (m.cycles_run >= last_cycle) return o.until_idle ? RunEnd::not_idle : RunEnd::asked;
        run_step(m, last_cycle - m.cycles_run);
    }
}

} // namespace tolvex
