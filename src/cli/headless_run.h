// Running the machine as the desktop program's timer does, without waiting between ticks,
// until the run's end.
#pragma once

#include "app/debugger/trace.h"
#include "cli/exit_status.h"
#include "cli/options.h"
#include "state/instruction_watcher.h"
#include "state/machine.h"

#include <optional>

namespace tolvex {

enum class RunEnd {
    asked,          // the cycles ran out, or the end asked for came
    illegal_opcode, // met with --stop-on-invalid
    not_idle,       // --until-idle, --until-text or --until-pc, but the cycles ran out first
    signal,         // an interrupt or termination signal came
};

// Watches each instruction for --until-pc and --trace; set as the machine's watcher only when
// one of them is given, so that a plain run goes at full speed.
class RunWatch : public InstructionWatcher {
  public:
    RunWatch(std::optional<uint16_t> stop_at, TraceWriter* trace)
        : stop_at_(stop_at), trace_(trace) {}

    bool before(const Machine& m) override;
    void after(const Machine& m) override;
    bool reached() const { return reached_; }
    // Nothing is left to watch for: no stop address, and the trace, if any, is full.
    bool done() const { return !stop_at_ && (trace_ == nullptr || trace_->full()); }

  private:
    std::optional<uint16_t> stop_at_;
    TraceWriter* trace_;
    bool reached_ = false;
};

// SIGINT, SIGTERM and SIGHUP end the program at once with exit_after_signal + N, even while it
// waits for an input (a pipe with no writer yet) or for the reader of the printer's or the
// trace's pipe: nothing is written before the run.
void end_on_signals();
// From then on, the first of them stops the run cleanly, so that its outputs are still
// written; one that was waiting for a pipe's reader when it came is given up. A second signal
// ends the program at once. A signal ignored when the program started (nohup, a background
// job) stays ignored.
void stop_runs_on_signals();
// The signal that ended the last run, 0 if none.
int stopping_signal();

// Starts typing when the firmware first waits for a key, as a user starts the keyboard
// simulation after READY, and runs until the end that `o` asks for; `watch` is the machine's
// watcher, or nothing.
RunEnd run_machine(Machine& m, const RunOptions& o, const RunWatch* watch);

} // namespace tolvex
