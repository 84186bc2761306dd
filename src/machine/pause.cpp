/*
 * Stores the pause state, then reports it to the host even when it has not changed.
 */
#include "machine/pause.h"

namespace tolvex {

void set_paused(Machine& m, int on) {
    if (m.debugger_open) return;
    m.paused = on == 1;
    m.host->pause_changed(m.paused);
}

} // namespace tolvex
