#include "core/cpu.h"

#include "core/cpu_stack.h"
#include "core/cpu_step.h"

namespace tolvex {

int cpu_execute(Machine& m) {
    if (m.watcher != nullptr && !m.watcher->before(m)) return 0;
    const int n = cpu_step(m, m.cpu);
    if (n > 0) m.cycles_run += n;
    if (m.watcher != nullptr) m.watcher->after(m);
    return n;
}

void cpu_interrupt(Machine& m, uint16_t vector) {
    if (m.cpu.cc & cc_i) return; // dropped, not held for later
    stack_registers(m, m.cpu);
    m.cpu.cc |= cc_i;
    m.cpu.pc = mem_read16(m, vector);
}

} // namespace tolvex
