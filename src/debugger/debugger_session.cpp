#include "debugger/debugger_session.h"

#include "debugger/code_listing.h"
#include "debugger/execution_control.h"
#include "debugger/memory_views.h"
#include "debugger/register_boxes.h"
#include "machine/pause.h"

namespace tolvex {

bool open_debugger(Machine& m, DebuggerWindow& w) {
    if (m.debugger_open) return false;
    m.debugger.saved_paused = m.paused;
    set_paused(m, 1); // before the window counts as open, or it would do nothing
    m.debugger.break_type = next_step;
    w = DebuggerWindow{};
    show_registers(m, w);
    list_code_at_pc(m, w, 0);
    show_break(m, w);
    list_dump_views(m, w);
    m.debugger_open = true;
    return true;
}

void close_debugger(Machine& m, DebuggerWindow& w) {
    w.run_timer_active = false;
    m.debugger_open = false; // first, so that the pause state can change again
    set_paused(m, m.debugger.saved_paused ? 1 : 0);
}

} // namespace tolvex
