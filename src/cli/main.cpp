// tolvex-run: the machine without a window, for batch runs of BASIC programs.
#include "app/release.h"
#include "cli/check_folder.h"
#include "cli/diagnostics.h"
#include "cli/file_roles.h"
#include "cli/headless_run.h"
#include "cli/machine_setup.h"
#include "cli/options.h"
#include "cli/run_outputs.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace tolvex {
namespace {

// Maps how the run ended to the program's status, and prints a diagnostic for the one end that
// needs explaining: the cycles ran out before the condition asked for was met.
int exit_status(RunEnd end, const RunOptions& o) {
    switch (end) {
    case RunEnd::asked: return 0;
    case RunEnd::illegal_opcode: return exit_illegal_opcode;
    case RunEnd::not_idle: {
        const std::string after =
            " after " + std::to_string(o.cycles.value_or(until_idle_default_cap)) + " cycles";
        // When several ends were given only one is named: the text first, then the address, and
        // idleness when neither was given.
        if (o.until_text)
            print_diagnostic("--until-text: '" + printable(*o.until_text) +
                             "' was not on the screen" + after);
        else if (o.until_pc)
            print_diagnostic("--until-pc: the processor had not reached the address" + after);
        else
            print_diagnostic("--until-idle: the firmware was not waiting for a key" + after);
        return exit_not_idle;
    }
    case RunEnd::signal: return exit_after_signal + stopping_signal();
    }
    return 0;
}

// The most serious of what happened: an output lost, then the run's own end (a signal, an
// illegal opcode, an end not met), then a difference, then a warning of the machine.
int final_status(int run_status, const OutputsWritten& written, bool warned, const RunOptions& o) {
    if (!written.complete) return exit_output_failed;
    // A signal that came while the outputs were written still ends the program as it says.
    if (stopping_signal() != 0) return exit_after_signal + stopping_signal();
    if (run_status != 0) return run_status;
    if (written.differs) return exit_differs;
    return warned && !o.warnings_ok ? exit_warning : 0;
}

int run(const std::vector<std::string>& args) {
    end_on_signals();
    const ParsedOptions parsed = parse_options(args);
    if (!parsed.error.empty()) {
        print_diagnostic(parsed.error);
        return exit_bad_command_line;
    }
    const RunOptions& o = parsed.options;
    // Declared before the machine that points to it, so that it is destroyed after the machine.
    DiagnosticEvents events;
    const auto m = std::make_unique<Machine>();
    m->events = &events;
    if (o.help || o.version) {
        const std::string text =
            o.help ? help_text() : "tolvex-run " + std::string(release_version()) + "\n";
        std::fputs(text.c_str(), stdout);
        // stdout is buffered, so a failed write may show only when it is flushed; the flush
        // decides the status.
        return std::fflush(stdout) == 0 ? 0 : exit_output_failed;
    }
    if (o.check_folder) return check_folder(*o.check_folder);
    const auto refused = [](const std::string& error) {
        if (!error.empty()) print_diagnostic(error);
        return !error.empty();
    };
    StateFileRead state;
    RunInputs inputs;
    // The || keeps the order and stops at the first error. The state comes first because its tape
    // must be among the files whose roles are checked, and the contents of --load and --type are
    // read only once those roles are accepted.
    if (refused(read_saved_state(*m, o, state)) ||
        refused(check_file_roles(o, state_tape(o, state))) || refused(read_run_inputs(o, inputs)))
        return exit_bad_command_line;
    // May create a blank tape file, so it waits until the inputs have been read and accepted.
    if (refused(set_up_machine(*m, o, std::move(state), inputs))) return exit_bad_command_line;
    StreamedOutputs streamed;
    if (const int status = open_streamed_outputs(*m, o, streamed); status != 0) return status;
    stop_runs_on_signals();
    // An unmet end is reported here, before the outputs are written, and does not keep them from
    // being written.
    const int status = exit_status(run_machine(*m, o, streamed.watch.get()), o);
    const OutputsWritten written = write_outputs(*m, o, streamed);
    return final_status(status, written, events.raised(), o);
}

} // namespace
} // namespace tolvex

int main(int argc, char** argv) {
    // A standard exception that leaves run becomes a message and status 1. bad_alloc is caught
    // ahead of std::exception, its base, to get a text of its own.
    try {
        return tolvex::run({argv + 1, argv + argc});
    } catch (const std::bad_alloc&) {
        tolvex::print_diagnostic("out of memory");
    } catch (const std::exception& e) {
        tolvex::print_diagnostic(e.what());
    }
    return 1;
}
