/*
 * Steps the processor by one instruction, with the watcher called around it, and enters
 * interrupts.
 */
#include "core/cpu.h"

#include "core/cpu_stack.h"
#include "core/cpu_step.h"

namespace tolvex {

int cpu_execute(Machine& m) {
    if (m.watcher != nullptr && !m.watcher->before(m)) return 0;
    MachineBus bus(m);
    const int n = cpu_step(bus, m.cpu);
    // A negative result, an undefined opcode, adds no cycles.
    if (n > 0) m.cycles_run += n;
    if (m.watcher != nullptr) m.watcher->after(m);
    return n;
}

void cpu_interrupt(Machine& m, uint16_t vector) {
    if (m.cpu.cc & cc_i) return; // dropped, not held for later
    MachineBus bus(m);
    stack_registers(bus, m.cpu);
    m.cpu.cc |= cc_i;
    m.cpu.pc = bus.read16(vector);
}

} // namespace tolvex
