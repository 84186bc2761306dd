// One instruction at a time: the only place where instructions run.
#pragma once

#include "state/machine.h"

#include <cstdint>

namespace tolvex {

// Runs the instruction at PC and returns its cycle count (2-12), or a negative number for an
// undefined opcode, in which case only the opcode byte was read and PC is one past it; 0 when
// the machine's watcher stopped it before it ran.
int cpu_execute(Machine& m);

// Maskable interrupt through the vector stored at `vector`; dropped while I is set.
void cpu_interrupt(Machine& m, uint16_t vector);

} // namespace tolvex
