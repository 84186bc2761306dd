// What a run leaves behind: the changed tape written back, the printer output, the
// screenshot and the screen as text.
#pragma once

#include "cli/options.h"
#include "state/machine.h"
#include "support/file_write.h"

#include <memory>

namespace tolvex {

// The printer output, written into its file's replacement while the run goes on, so that
// it needs no room in memory or elsewhere. Nothing without --printer: the output is
// dropped. Says why on the standard error stream when the file cannot be opened.
std::unique_ptr<FileReplacement> open_printer_output(Machine& m, const RunOptions& o);

// Writes every output `o` asks for; a file is replaced only by a complete new one. Each
// failure is told on the standard error stream; false when any output is missing.
bool write_outputs(Machine& m, const RunOptions& o, FileReplacement* printer);

} // namespace tolvex
