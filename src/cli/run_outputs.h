// What a run leaves behind: the changed tape written back, the printer output, the trace,
// the screenshot, the state, the memory dumps, the screen and the registers as text, and the
// comparisons with the expected outputs.
#pragma once

#include "app/debugger/trace.h"
#include "cli/exit_status.h"
#include "cli/expected_output.h"
#include "cli/headless_run.h"
#include "cli/options.h"
#include "state/machine.h"
#include "support/file_write.h"

#include <memory>

namespace tolvex {

// The outputs written while the run goes on, into their files' replacements, so that they
// need no room in memory nor anywhere else; and the expected files, read before the run.
struct StreamedOutputs {
    std::unique_ptr<FileReplacement> printer;    // --printer
    std::unique_ptr<PrinterCheck> printer_check; // --expect-printer
    std::unique_ptr<FileReplacement> trace_file; // --trace
    std::unique_ptr<TraceWriter> trace;
    std::unique_ptr<RunWatch> watch; // the machine's watcher, with --until-pc or --trace
    std::string expected_screen;     // --expect's file, read before the run
};

// Opens them and points the machine's printer and watcher at them. Without --printer or
// --expect-printer the printer's output is dropped. A failure is told on the standard error
// stream and gives the exit status; 0 when all are open.
int open_streamed_outputs(Machine& m, const RunOptions& o, StreamedOutputs& out);

struct OutputsWritten {
    bool complete = true; // every output written
    bool differs = false; // an expected output was not the one the run gave
};

// Writes every output `o` asks for; a file is replaced only by a complete new one. Each
// failure and difference is told on the standard error stream.
OutputsWritten write_outputs(Machine& m, const RunOptions& o, StreamedOutputs& streamed);

} // namespace tolvex
