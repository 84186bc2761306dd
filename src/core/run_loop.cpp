#include "core/run_loop.h"

#include "core/cpu.h"
#include "core/cpu_step.h"
#include "core/memory.h"
#include "core/pause.h"
#include "devices/keyboard.h"
#include "devices/tape.h"
#include "devices/terminal.h"
#include "state/firmware_points.h"

#include <algorithm>
#include <array>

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

// Cycles until the next event of the run: the end of the budget, a cursor phase or the end
// of a slice, whichever comes first; the last two happen once their counters pass their
// lengths. At least one instruction always runs, as before each test of the counters, and so
// an event already due (typing moved the counters past their lengths) comes after one.
int32_t cycles_to_next_event(const Machine& m, int32_t budget_left) {
    const int64_t to_blink = int64_t{blink_length} + 1 - m.blink_cycles;
    const int64_t to_slice = int64_t{slice_length} + 1 - m.slice_cycles;
    return static_cast<int32_t>(std::min({int64_t{budget_left}, to_blink, to_slice}));
}

// What happens when a counter passes its length: the cursor blinks; at the end of a slice the
// keyboard is served, and every 16 slices the display is refreshed and the periodic interrupt
// is raised.
[[gnu::always_inline]] inline void counter_events(Machine& m) {
    if (m.blink_cycles > blink_length) [[unlikely]] {
        m.blink_cycles -= blink_length;
        cursor_blink(m);
    }
    if (m.slice_cycles > slice_length) [[unlikely]] {
        m.slice_cycles -= slice_length;
        if (m.key_queue.handed) key_queue_pump(m, slice_length);
        if (++m.slice_count >= slices_per_refresh) {
            m.slice_count = 0;
            m.events->display_refresh();
            m.events->status_bar_update();
            cpu_interrupt(m, irq_vector);
        }
    }
}

// The firmware's key wait: TST of the key status register, then BPL back while no key waits.
constexpr std::array<uint8_t, 5> key_wait_code = {
    0x7D, static_cast<uint8_t>(io_page_first >> 8),
    static_cast<uint8_t>(io_page_first + static_cast<uint8_t>(IoRegister::key_status)), 0x2A, 0xFB};
constexpr uint16_t key_wait_branch = key_wait_loop + 3;
constexpr int32_t branch_cycles = opcode_cycles[0x2A];
constexpr int32_t key_wait_cycles = opcode_cycles[0x7D] + branch_cycles;

bool at_key_wait_code(const Machine& m) {
    for (std::size_t i = 0; i < key_wait_code.size(); ++i)
        if (mem_peek(m, key_wait_loop + i) != key_wait_code[i]) return false;
    return true;
}

// While the firmware waits for a key and none can arrive before the next event, every turn of
// its loop reads the same status and sets the same flags, so the turns that end before that
// event are counted instead of run; the last one or two run as usual. Nothing a program could
// see differs: the cycles, the flags and the place in the loop are those the turns leave.
int32_t idle_cycles_skipped(Machine& m, int32_t until_event) {
    CpuRegs& r = m.cpu;
    if (r.pc != key_wait_loop && r.pc != key_wait_branch) return 0;
    const uint8_t status = io_register(m.io, IoRegister::key_status);
    if ((status & key_waiting) || !at_key_wait_code(m)) return 0;
    int32_t skipped = 0;
    if (r.pc == key_wait_branch) {
        // Between the test and the branch: it goes back only as the last test said.
        if ((r.cc & cc_n) || until_event <= branch_cycles) return 0;
        r.pc = key_wait_loop;
        skipped = branch_cycles;
    }
    // An event already due (after typing) leaves no turn to count.
    const int32_t turns = std::max((until_event - skipped - 1) / key_wait_cycles, 0);
    if (turns > 0) op_tst(r, status);
    return skipped + turns * key_wait_cycles;
}

// Cycles that instructions ran, on every counter of emulated time.
void count_cycles(Machine& m, int32_t cycles) {
    m.blink_cycles += cycles;
    m.slice_cycles += cycles;
    m.cycles_run += cycles;
}

// Without the stop option an undefined opcode is passed over silently.
void stop_at_undefined(Machine& m) {
    if (!m.settings.stop_on_invalid) return;
    set_paused(m, true);
    m.events->post_warning(MessageRow::illegal_opcode);
}

// The registers and the bus live in locals from one event to the next, and go back into the
// machine before anything outside the processor may look at them. Between events only one
// counter moves: the cycles left until the next event.
template <bool watched>
void run_budget(Machine& m, int32_t budget, int32_t undefined_allowance) {
    int32_t spent = 0;
    while (spent < budget) {
        const int32_t until_event = cycles_to_next_event(m, budget - spent);
        // The debugger's watch sees every read, so its path runs each turn.
        int32_t left = until_event - (watched ? 0 : idle_cycles_skipped(m, until_event));
        const bool undefined =
            run_instructions(CpuBus<watched>(m), m.cpu, left, undefined_allowance);
        const int32_t ran = until_event - left;
        spent += ran;
        count_cycles(m, ran);
        if (undefined) {
            stop_at_undefined(m);
            return; // the rest of the budget is dropped
        }
        counter_events(m);
    }
}

// A budget of one cycle, the debugger's step, runs exactly one instruction: the single step
// and its counters, without the stretch to the next event.
template <bool watched>
void run_one_instruction(Machine& m) {
    CpuBus<watched> bus(m);
    const int cycles = cpu_step(bus, m.cpu);
    if (cycles < 0) {
        stop_at_undefined(m);
        return;
    }
    count_cycles(m, cycles);
    counter_events(m);
}

void run_allowing(Machine& m, int32_t budget, int32_t undefined_allowance) {
    if (m.watcher != nullptr) [[unlikely]]
        run_watched(m, budget);
    else if (budget == 1 && undefined_allowance == 0)
        m.debugger_open ? run_one_instruction<true>(m) : run_one_instruction<false>(m);
    else if (m.debugger_open) [[unlikely]]
        run_budget<true>(m, budget, undefined_allowance);
    else
        run_budget<false>(m, budget, undefined_allowance);
}

} // namespace

void run_cycles(Machine& m, int32_t budget) {
    run_allowing(m, budget, 0);
}

void run_cycles_past_undefined(Machine& m, int32_t budget) {
    run_allowing(m, budget, m.settings.stop_on_invalid ? 0 : std::max(budget, 0));
}

namespace {

// Drops all but the last of the lengths that `counter` has passed, which stays due; returns
// how many were dropped.
int64_t drop_passed(int64_t& counter, int32_t length) {
    if (counter <= int64_t{2} * length) return 0;
    const int64_t dropped = (counter - length - 1) / length;
    counter -= dropped * length;
    return dropped;
}

} // namespace

void count_cycles_without_events(Machine& m, int64_t cycles) {
    int64_t blink = m.blink_cycles + cycles;
    drop_passed(blink, blink_length);
    m.blink_cycles = static_cast<int32_t>(blink);
    int64_t slice = m.slice_cycles + cycles;
    const int64_t slices = drop_passed(slice, slice_length);
    m.slice_cycles = static_cast<int32_t>(slice);
    m.slice_count = static_cast<int32_t>((m.slice_count + slices) % slices_per_refresh);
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
