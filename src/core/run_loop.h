// Cycle budgets with the cursor blink, display refresh and periodic interrupt counted in
// emulated cycles, and the two resets.
#pragma once

#include "state/machine.h"

#include <cstdint>

namespace tolvex {

inline constexpr int32_t slice_length = 3200;     // cycles
inline constexpr int32_t slices_per_refresh = 16; // 51,200 cycles between refreshes
inline constexpr int32_t blink_length = 250000;   // cycles between cursor phases
inline constexpr uint16_t irq_vector = 0xFFF8;
inline constexpr uint16_t swi_vector = 0xFFFA;
inline constexpr uint16_t nmi_vector = 0xFFFC;
inline constexpr uint16_t reset_vector = 0xFFFE;

// Runs instructions until at least `budget` cycles are spent or an undefined opcode is met.
void run_cycles(Machine& m, int32_t budget);

// For a run that keeps no wall clock (the runner): as run_cycles, except that without the stop
// option an undefined opcode does not end the budget: the run goes on one byte past it at once,
// where the next budget would go on, so it costs what an instruction costs. At most `budget`
// undefined opcodes are passed over in one call, so that memory holding no instruction at all
// still ends it.
void run_cycles_past_undefined(Machine& m, int32_t budget);

// Counts `cycles` that ran outside any budget, where none of the run's events may happen (the
// keyboard simulation's): the counters move with them, so the events keep their places in
// emulated time, but of those passed only the last one of each counter stays due, to happen
// after the first instruction of the next budget; the others are dropped.
void count_cycles_without_events(Machine& m, int64_t cycles);

// The panic button: the firmware restarts through its NMI vector, memory untouched.
void program_reset(Machine& m);

// The power cycle: maps the chosen RAM and ROM, clears memory and the screen, remounts the
// remembered tape and starts from the RESET vector.
void hard_reset(Machine& m);

// The RAM of the settings, a clear screen and the key map.
void apply_machine_config(Machine& m);

} // namespace tolvex
