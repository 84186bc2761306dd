// The debugger's own files and lists beside the window's original controls: a symbol file
// for the user's code, execution breakpoints, a trace of the instructions it runs, the
// disassembly of a range as text and the bytes of a range. Every file is chosen in the file
// chooser and written with the replacing write.
#pragma once

#include "app/debugger/debugger_window.h"
#include "app/debugger/trace.h"
#include "state/machine.h"
#include "support/file_write.h"

#include <memory>
#include <string>

namespace tolvex {

// A trace the debugger is writing.
struct DebuggerTrace {
    std::string path;
    std::unique_ptr<FileReplacement> file;
    std::unique_ptr<TraceWriter> writer;
};

// Load symbols: the names of the file the user chooses replace those of an earlier one; a
// box says how many were read and which lines were left out, with their numbers.
void load_symbols(Machine& m, DebuggerWindow& w);

// The breakpoints list: "C9CD  on   NAME" a line, in the order they were added.
void list_breakpoints(Machine& m, DebuggerWindow& w);
// Add: the address or name of the breakpoint box, once.
void add_breakpoint(Machine& m, DebuggerWindow& w);
// Remove, and On / off: the selected lines' breakpoints.
void remove_breakpoints(Machine& m, DebuggerWindow& w);
void switch_breakpoints(Machine& m, DebuggerWindow& w);

// Whether an enabled breakpoint stands at `address`.
bool breakpoint_at(const Machine& m, uint16_t address);

// The trace box has just been clicked: starts a trace into a file the user chooses, with
// the lines of the runner's --trace, or ends the one being written and says where it went.
void switch_trace(Machine& m, DebuggerWindow& w);
// Ends a trace being written, as the window closes.
void end_trace(Machine& m, DebuggerWindow& w);

// The disassembly of the range, with the names of the symbols, as a text file; and the
// range's bytes as a binary file. Neither reads through the bus, so neither has its effects.
void export_disassembly(Machine& m, DebuggerWindow& w);
void save_memory(Machine& m, DebuggerWindow& w);

} // namespace tolvex
