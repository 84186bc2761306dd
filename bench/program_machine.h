// The machine that the benchmark programs run on, and the count of the instructions that their
// cycles hold, made outside the timed loops so that the emulator needs no counter of its own.
#pragma once

#include "state/machine.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tolvex {

inline constexpr int32_t tick_budget = 1000 * 78; // the default 1000 kHz
inline constexpr uint16_t program_start = 0x0200;

// `program` at program_start on cleared memory, no firmware but a character generator whose
// glyphs all differ, PC at the program.
std::unique_ptr<Machine> machine_running(std::span<const unsigned char> program);

// The BASIC loop that the benchmarks run, native and in the browser: four statements, typed
// with RUN. B stays near 10 A and C goes down by it, so the numbers stay in range however
// long it runs.
inline constexpr const char* basic_loop_program = "10 A=A+1:B=B/3+A*7:C=C-B:GOTO 10\rRUN\r";

// The open firmware's BASIC 14K powered on and waiting for a key at READY.
std::unique_ptr<Machine> basic_ready();

// Types `text` through the keyboard simulation ('\r' ends a line), as fast as it goes.
void type_text(Machine& m, const std::string& text);

// Steps `m` with cpu_execute until at least `cycles` more are spent; returns the instructions
// run, undefined ones included. For a program that keeps interrupts masked these are the
// instructions that the run loop runs in the same cycles.
int64_t count_instructions(Machine& m, int64_t cycles);

// Instructions per cycle of `program`, from a counting pass over `cycles` on a machine of its
// own.
double instructions_per_cycle(std::span<const unsigned char> program, int64_t cycles);

} // namespace tolvex
