#include "debugger/execution_control.h"

#include "debugger/code_listing.h"
#include "debugger/hex_box.h"
#include "debugger/register_boxes.h"
#include "machine/run_loop.h"

namespace tolvex {

namespace {

// Whether the access of the last instruction stops the run, given the check boxes.
bool breaks_on(const DebuggerWindow& w, int state) {
    switch (state) {
    case break_exec: return w.break_on_exec;
    case break_read: return w.break_on_read;
    case break_write: return w.break_on_write;
    default: return false;
    }
}

} // namespace

void show_break(Machine& m, DebuggerWindow& w) {
    w.break_address_text = hex_box_text(m.settings.break_address, 4);
    w.checked_break_type = m.debugger.break_type;
}

void start_run(Machine& m, DebuggerWindow& w) {
    m.debugger.break_type = w.checked_break_type;
    const int address = read_hex_box(w.break_address_text, 4) & 0xFFFF;
    m.watch_address = static_cast<uint16_t>(address);
    m.settings.break_address = address;
    m.break_state = break_none;
    show_break(m, w);
    list_code_at_pc(m, w, 0);
    switch (m.debugger.break_type) {
    case step_over:
        if (m.debugger.step_over_address < 0) {
            single_step(m, w);
            break;
        }
        // The box keeps showing the break address; only the watch moves to the return.
        m.watch_address = static_cast<uint16_t>(m.debugger.step_over_address);
        show_break(m, w);
        w.run_timer_active = true;
        break;
    case run_until_break: w.run_timer_active = true; break;
    default: single_step(m, w); break;
    }
}

void stop_run(Machine& m, DebuggerWindow& w) {
    w.run_timer_active = false;
    list_code_at_pc(m, w, 0);
}

void single_step(Machine& m, DebuggerWindow& w) {
    w.run_timer_active = false;
    run_cycles(m, 1);
    show_registers(m, w);
    list_code_at_pc(m, w, 0);
    m.host->display_refresh();
}

void debugger_tick(Machine& m, DebuggerWindow& w) {
    for (int i = 0; i < instructions_per_tick; ++i) {
        const uint16_t prev = m.cpu.pc;
        m.break_state = break_none; // also drops what the listings' own reads left
        run_cycles(m, 1);
        // Reaching the address is tested first and replaces a read or write by the same
        // instruction; of several accesses only the last one is kept, so a
        // read-modify-write counts as a write.
        if (m.cpu.pc == m.watch_address) m.break_state = break_exec;
        if (!breaks_on(w, m.break_state)) {
            m.break_state = break_none;
            continue;
        }
        w.run_timer_active = false;
        // A read or write break lists from the instruction that made the access.
        list_code_at_pc(m, w, m.break_state == break_exec ? 0 : prev - m.cpu.pc);
        m.host->display_refresh();
        show_registers(m, w);
        return;
    }
    show_registers(m, w);
}

} // namespace tolvex
