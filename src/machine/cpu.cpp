#include "machine/cpu.h"
// STUB: replaced by the processor implementation.
namespace tolvex {
int cpu_execute(Machine& m) {
    ++m.cpu.pc;
    return 2;
}
void cpu_interrupt(Machine&, uint16_t) {}
} // namespace tolvex
