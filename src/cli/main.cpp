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

constexpr int exit_illegal_opcode = 3;
constexpr int exit_not_idle = 4;
constexpr int exit_after_signal = 128; // plus the signal's number, as a shell reports it

// Turns the way a run ended into the program's exit status; a run whose cycles ran out too early
// also gets a message.
int exit_status(RunEnd end, const RunOptions& o) {
    switch (end) {
    case RunEnd::asked: return 0;
    case RunEnd::illegal_opcode: return exit_illegal_opcode;
    case RunEnd::not_idle: {
        const std::string after =
            " after " + std::to_string(o.cycles.value_or(until_idle_default_cap)) + " cycles";
        // With several ends asked for, one message is printed: the text is named before the
        // address, and the address before idling.
        if (o.until_text)
            print_diagnostic("--until-text: '" + printable(*o.until_text) +
                             "' was not on the screen" + after);
        else if (o.until_pc)
            print_diagnostic("--until-pc: the processor had not reached the address" + after);
        else
            print_diagnostic("--until-idle: the firmware was not waiting for a key" + after);
        return exit_not_idle;
    }
    // An interrupt, signal 2, gives 130.
    case RunEnd::signal: return exit_after_signal + stopping_signal();
    }
    return 0;
}

int run(const std::vector<std::string>& args) {
    const ParsedOptions parsed = parse_options(args);
    if (!parsed.error.empty()) {
        print_diagnostic(parsed.error);
        return exit_bad_command_line;
    }
    const RunOptions& o = parsed.options;
    // Declared before the machine, which keeps a pointer to it, so that it is destroyed after the
    // machine.
    DiagnosticEvents events;
    const auto m = std::make_unique<Machine>();
    m->events = &events;
    if (o.help || o.version) {
        const std::string text =
            o.help ? help_text() : "tolvex-run " + std::string(release_version()) + "\n";
        std::fputs(text.c_str(), stdout);
        // Flushed here because a full disk or closed output may show only when the buffer is
        // written; left to the program's exit, the failure would not reach the status.
        return std::fflush(stdout) == 0 ? 0 : exit_output_failed;
    }
    if (o.check_folder) return check_folder(*o.check_folder);
    // Must come before set_up_machine(), which can already make a blank tape file.
    if (const std::string error = check_file_roles(o); !error.empty()) {
        print_diagnostic(error);
        return exit_bad_command_line;
    }
    if (const std::string error = set_up_machine(*m, o); !error.empty()) {
        print_diagnostic(error);
        return exit_bad_command_line;
    }
    StreamedOutputs streamed;
    if (const int status = open_streamed_outputs(*m, o, streamed); status != 0) return status;
    // Signals are caught only from here on, so one that comes during the setup still has its usual
    // effect.
    stop_runs_on_signals();
    const int status = exit_status(run_machine(*m, o, streamed.watch.get()), o);
    // Done however the run ended, an illegal opcode or a signal included.
    const OutputsWritten written = write_outputs(*m, o, streamed);
    if (!written.complete) return exit_output_failed;
    // A difference changes the status only of a run that ended as asked: a run that met an illegal
    // opcode returns 3 even when its output differs. Outputs that could not be written outrank
    // both.
    return status == 0 && written.differs ? exit_differs : status;
}

} // namespace
} // namespace tolvex

int main(int argc, char** argv) {
    try {
        return tolvex::run({argv + 1, argv + argc});
    } catch (const std::bad_alloc&) {
        tolvex::print_diagnostic("out of memory");
    } catch (const std::exception& e) {
        tolvex::print_diagnostic(e.what());
    }
    // Reached only after one of the handlers above has printed its message.
    return 1;
}
