#include "cli/headless_run.h"

#include "app/timer_tick.h"
#include "core/keyboard_sim.h"
#include "core/run_loop.h"
#include "devices/screen_text.h"
#include "devices/tape.h"

#include <algorithm>
#include <csignal>
#include <limits>
#include <unistd.h>

namespace tolvex {

namespace {

volatile std::sig_atomic_t signal_seen = 0;
volatile std::sig_atomic_t end_at_once = 1;

// Before the run, and at a second signal, the program ends at once.
void on_stop_signal(int signal) {
    if (end_at_once != 0 || signal_seen != 0) _exit(exit_after_signal + signal);
    signal_seen = signal;
}

// Without SA_RESTART, so that a call waiting when the signal comes (an output's pipe that no
// program reads yet) returns, and the runner gives that output up rather than waiting on. A
// signal that the shell ignores for a program in the background stays ignored.
void catch_unless_ignored(int signal) {
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) return;
    struct sigaction caught {};
    caught.sa_handler = on_stop_signal;
    sigemptyset(&caught.sa_mask);
    for (const int s : stop_signals) sigaddset(&caught.sa_mask, s);
    sigaction(signal, &caught, nullptr);
}

bool typing_done(const Machine& m) {
    return !m.keyboard_sim.text;
}

constexpr int64_t frame_cycles = int64_t{slice_length} * slices_per_refresh;

// One tick of the desktop program's timer, without its wait. A tick that only runs the
// processor is cut to the `cycles_left` of the run, and to a frame when the screen is looked
// at after each; it goes on past undefined opcodes, since no clock here waits for the next
// tick. A tick that types is whole.
void run_step(Machine& m, int64_t cycles_left, bool frame_by_frame) {
    if (m.keyboard_sim.state != SimState::idle) {
        timer_tick(m);
        return;
    }
    const int64_t tick = int64_t{m.settings.speed_khz} * timer_period_ms;
    const int64_t budget = std::min(cycles_left, frame_by_frame ? frame_cycles : tick);
    run_cycles_past_undefined(m, static_cast<int32_t>(budget));
    tape_flush_when_quiet(m);
}

// --until-text: the screen's text is read again only when a character has reached it.
class ScreenSearch {
  public:
    explicit ScreenSearch(const std::optional<std::string>& text) : text_(text) {}
    bool found(const Machine& m) {
        if (!text_ || m.terminal.characters_put == seen_) return false;
        seen_ = m.terminal.characters_put;
        return screen_text_utf8(m).find(*text_) != std::string::npos;
    }

  private:
    const std::optional<std::string>& text_;
    uint64_t seen_ = ~uint64_t{0};
};

} // namespace

bool RunWatch::before(const Machine& m) {
    if (stop_at_ && m.cpu.pc == *stop_at_) {
        reached_ = true;
        return false;
    }
    return trace_ == nullptr || trace_->before(m);
}

void RunWatch::after(const Machine& m) {
    if (trace_ != nullptr) trace_->after(m);
}

void end_on_signals() {
    for (const int s : stop_signals) catch_unless_ignored(s);
}

void stop_runs_on_signals() {
    end_at_once = 0;
}

int stopping_signal() {
    return signal_seen;
}

RunEnd run_machine(Machine& m, const RunOptions& o, const RunWatch* watch) {
    // Counted from where the run starts: a state goes on from its own count. A count that
    // would pass the largest one runs until then, which no run reaches.
    const int64_t cycles = o.cycles.value_or(until_idle_default_cap);
    const int64_t most = std::numeric_limits<int64_t>::max();
    const int64_t last_cycle = cycles > most - m.cycles_run ? most : m.cycles_run + cycles;
    const bool waits_for_an_end = o.until_idle || o.until_text || o.until_pc;
    ScreenSearch search(o.until_text);
    for (;;) {
        if (signal_seen != 0) return RunEnd::signal;
        if (watch != nullptr && watch->reached()) return RunEnd::asked;
        if (watch != nullptr && watch->done()) m.watcher = nullptr; // full speed again
        if (search.found(m)) return RunEnd::asked;
        if (m.paused) return RunEnd::illegal_opcode; // only the stop option pauses here
        const bool waiting = firmware_waits_for_key(m);
        if (waiting && !typing_done(m) && m.keyboard_sim.state == SimState::idle)
            m.keyboard_sim.state = SimState::running;
        else if (waiting && typing_done(m) && o.until_idle)
            return RunEnd::asked;
        if (m.cycles_run >= last_cycle) return waits_for_an_end ? RunEnd::not_idle : RunEnd::asked;
        run_step(m, last_cycle - m.cycles_run, o.until_text.has_value());
    }
}

} // namespace tolvex
