#include "core/run_loop.h"

#include "core/cpu.h"
#include "core/cpu_step.h"
#include "core/memory.h"
#include "core/pause.h"
#include "devices/keyboard.h"
#include "devices/tape.h"
#include "devices/terminal.h"

namespace tolvex {

namespace {

// One instruction at a time, each shown to the watcher before and after, with the same
// counters, refreshes and interrupts as a whole budget: each is a budget of one cycle run
// with the watcher set aside.
void run_watched(Machine& m, int32_t budget) {
    InstructionWatcher& watcher = *m.watcher;
    const int64_t end = m.cycles_run + budget;
    while (m.cycles_run < end) {
        if (!watcher.before(m)) return;
        const int64_t start = m.cycles_run;
        m.watcher = nullptr;
        run_cycles(m, 1);
        m.watcher = &watcher;
        watcher.after(m);
        if (m.cycles_run == start) return; // an undefined opcode ends the budget
    }
}

} // namespace

// The registers and counters live in locals for the whole budget and go back into the
// machine before anything outside the processor may look at them.
void run_cycles(Machine& m, int32_t budget) {
    if (m.watcher != nullptr) [[unlikely]] {
        run_watched(m, budget);
        return;
    }
    CpuRegs r = m.cpu;
    int32_t blink = m.blink_cycles;
    int32_t slice = m.slice_cycles;
    int32_t spent = 0;
    while (spent < budget) {
        const int n = cpu_step(m, r);
        if (n < 0) {
            m.cpu = r;
            m.blink_cycles = blink;
            m.slice_cycles = slice;
            m.cycles_run += spent;
            if (m.settings.stop_on_invalid) {
                set_paused(m, true);
                m.events->post_warning(MessageRow::illegal_opcode);
            }
            return; // the rest of the budget is dropped
        }
        spent += n;
        blink += n;
        slice += n;
        if (blink > blink_length) [[unlikely]] {
            blink -= blink_length;
            cursor_blink(m);
        }
        if (slice > slice_length) [[unlikely]] {
            slice -= slice_length;
            if (m.key_queue.handed) key_queue_pump(m, slice_length);
            if (++m.slice_count >= slices_per_refresh) {
                m.slice_count = 0;
                m.cpu = r;
                m.blink_cycles = blink;
                m.slice_cycles = slice;
                m.events->display_refresh();
                m.events->status_bar_update();
                cpu_interrupt(m, irq_vector);
                r = m.cpu;
            }
        }
    }
    m.cpu = r;
    m.blink_cycles = blink;
    m.slice_cycles = slice;
    m.cycles_run += spent;
}

void program_reset(Machine& m) {
    key_queue_clear(m);
    m.blink_cycles = 0;
    m.cpu.pc = mem_read16(m, nmi_vector);
}

void apply_machine_config(Machine& m) {
    m.ram_top = fitted_ram_top(m.settings.ram_choice);
    terminal_clear(m);
    keymap_build(m.keymap);
}

void hard_reset(Machine& m) {
    const bool was_paused = m.paused;
    set_paused(m, true);
    apply_machine_config(m);
    m.ram.fill(0);
    m.io.fill(0xFF);
    // A power cycle also resets the display controller, so firmware that counts cells
    // itself starts from the first cell.
    m.terminal.cursor_pos = 0;
    tape_load(m, TapeLoadMode::remembered);
    program_reset(m);
    m.cpu.cc = 0xD0;
    m.cpu.pc = mem_read16(m, reset_vector);
    m.events->status_bar_update();
    set_paused(m, was_paused);
}

} // namespace tolvex
