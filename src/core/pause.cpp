/*
 * Stores the pause state, then reports it, even when unchanged.
 */
#include "core/pause.h"

namespace tolvex {

void set_paused(Machine& m, bool on) {
    if (m.debugger_open) return;
    m.paused = on;
    m.events->pause_changed(m.paused);
}

} // namespace tolvex
