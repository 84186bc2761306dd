#include "app/debugger/execution_control.h"

#include "app/debugger/code_listing.h"
#include "app/debugger/debugger_files.h"
#include "app/debugger/memory_views.h"
#include "core/opcode_table.h"
#include "core/pause.h"
#include "core/run_loop.h"

#include <cstdint>

namespace tolvex {

namespace {

// Whether the access of the last instruction stops the run, given the check boxes.
bool breaks_on(const DebuggerWindow& w, BreakState state) {
    switch (state) {
    case BreakState::exec: return w.break_on_exec;
    case BreakState::read: return w.break_on_read;
    case BreakState::write: return w.break_on_write;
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
    const int address = read_address_box(SymbolTable::of(m), w.break_address_text) & 0xFFFF;
    m.watch_address = static_cast<uint16_t>(address);
    m.settings.break_address = address;
    m.break_state = BreakState::none;
    show_break(m, w);
    list_code_at_pc(m, w, 0);
    switch (m.debugger.break_type) {
    case BreakType::step_over:
        if (!m.debugger.step_over_address) {
            single_step(m, w);
            break;
        }
        // The box keeps showing the break address; only the watch moves to the return.
        m.watch_address = *m.debugger.step_over_address;
        show_break(m, w);
        w.run_timer_active = true;
        break;
    case BreakType::run_until_break: w.run_timer_active = true; break;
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
    m.events->display_refresh();
}

void debugger_tick(Machine& m, DebuggerWindow& w) {
    for (int i = 0; i < instructions_per_tick; ++i) {
        const uint16_t prev = m.cpu.pc;
        m.break_state = BreakState::none; // what the last instruction or the user left
        run_cycles(m, 1);
        // Reaching the address is tested first and replaces a read or write by the same
        // instruction; of several accesses only the last one is kept, so a
        // read-modify-write counts as a write.
        if (m.cpu.pc == m.watch_address) m.break_state = BreakState::exec;
        // The list's breakpoints stop the run whatever the check boxes say.
        const bool at_breakpoint = !m.debugger.breakpoints.empty() && breakpoint_at(m, m.cpu.pc);
        if (at_breakpoint) m.break_state = BreakState::exec;
        if (!at_breakpoint && !breaks_on(w, m.break_state)) {
            m.break_state = BreakState::none;
            continue;
        }
        w.run_timer_active = false;
        // A read or write break lists from the instruction that made the access.
        list_code_at_pc(m, w, m.break_state == BreakState::exec ? 0 : prev - m.cpu.pc);
        m.events->display_refresh();
        show_registers(m, w);
        return;
    }
    show_registers(m, w);
}

bool open_debugger(Machine& m, DebuggerWindow& w) {
    if (m.debugger_open) return false;
    m.debugger.saved_paused = m.paused;
    set_paused(m, true); // before the window counts as open, or it would do nothing
    m.debugger.break_type = BreakType::next_step;
    w = DebuggerWindow{};
    show_registers(m, w);
    list_code_at_pc(m, w, 0);
    show_break(m, w);
    list_dump_views(m, w);
    list_breakpoints(m, w);
    m.debugger_open = true;
    return true;
}

void close_debugger(Machine& m, DebuggerWindow& w) {
    w.run_timer_active = false;
    end_trace(m, w);
    m.debugger_open = false; // first, so that the pause state can change again
    set_paused(m, m.debugger.saved_paused);
}

void show_registers(Machine& m, DebuggerWindow& w) {
    const CpuRegs& r = m.cpu;
    w.x_text = hex_box_text(r.x, 4);
    w.s_text = hex_box_text(r.sp, 4);
    w.pc_text = hex_box_text(r.pc, 4);
    w.a_text = hex_box_text(r.a, 2);
    w.b_text = hex_box_text(r.b, 2);
    w.cc_text = hex_box_text(r.cc, 2);
    // H I N Z V C are bits 5 down to 0; bits 7 and 6 are not shown.
    w.flags_text = " 0 0 0 0 0 0";
    for (int bit = 5; bit >= 0; --bit)
        if (r.cc & 1 << bit) w.flags_text[static_cast<std::size_t>(11 - 2 * bit)] = '1';
    list_io_ports(m, w);
}

void apply_registers(Machine& m, DebuggerWindow& w) {
    CpuRegs& r = m.cpu;
    r.x = static_cast<uint16_t>(read_hex_box(w.x_text, 4));
    r.sp = static_cast<uint16_t>(read_hex_box(w.s_text, 4));
    r.pc = static_cast<uint16_t>(read_hex_box(w.pc_text, 4));
    r.a = static_cast<uint8_t>(read_hex_box(w.a_text, 2));
    r.b = static_cast<uint8_t>(read_hex_box(w.b_text, 2));
    r.cc = static_cast<uint8_t>(read_hex_box(w.cc_text, 2));
}

void confirm_registers(Machine& m, DebuggerWindow& w) {
    apply_registers(m, w);
    show_registers(m, w);
    list_code_at_pc(m, w, 0);
}

void list_code_at_pc(Machine& m, DebuggerWindow& w, int offset) {
    int address = (m.cpu.pc & 0xFFFF) + offset;
    const SymbolTable symbols = SymbolTable::of(m);
    std::vector<std::string> lines;
    for (int i = 0; i < code_listing_lines; ++i) {
        uint8_t opcode = 0;
        const int next = list_instruction(m, symbols, address, lines, opcode);
        if (i == 0) {
            m.debugger.step_over_address.reset();
            if (opcode_table[opcode].stepped_over)
                m.debugger.step_over_address = static_cast<uint16_t>(next);
        }
        address = next;
    }
    show_lines(w.code_at_pc, std::move(lines));
}

} // namespace tolvex
