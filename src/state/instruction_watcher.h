// Something that looks at every instruction while it is set: the runner's stop address and
// trace, the debugger's trace. Only its declaration is in the machine record; the run loop
// takes its one-instruction-at-a-time path while a watcher is set, so the plain run pays
// nothing for it.
#pragma once

#include <cstdint>

namespace tolvex {

struct Machine;

class InstructionWatcher {
  public:
    virtual ~InstructionWatcher() = default;
    // Before the instruction at PC: false stops the run there, the instruction not run.
    virtual bool before(const Machine& m) = 0;
    // After it (and after the interrupt that followed it, if one did).
    virtual void after(const Machine& m) = 0;
};

} // namespace tolvex
