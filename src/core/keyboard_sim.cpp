#include "core/keyboard_sim.h"

#include "core/cpu.h"
#include "core/run_loop.h"
#include "state/control_codes.h"
#include "support/file_read.h"
#include "support/windows1252.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <utility>

namespace tolvex {

namespace {

bool typed(uint8_t c) {
    return c == carriage_return || c >= 0x20;
}

// Runs the firmware until it sits in its key loop, taking the cycles it runs from
// `cycles_left`; false when they ran out or the machine's watcher stopped it first. An
// undefined opcode is stepped over and counts as one cycle, so that memory holding no
// instruction still ends the wait. The timing counters move with the cycles, but none of the
// run's events happens here.
bool run_to_key_loop(Machine& m, int64_t& cycles_left) {
    const int64_t start = m.cycles_run;
    while (m.cpu.pc != key_wait_loop && cycles_left > 0) {
        const int cycles = cpu_execute(m);
        if (cycles == 0) break;
        cycles_left -= std::max(cycles, 1);
    }
    count_cycles_without_events(m, m.cycles_run - start);
    return m.cpu.pc == key_wait_loop;
}

} // namespace

bool firmware_waits_for_key(const Machine& m) {
    // The loop's test takes three bytes, so the program counter rests either on it or on the
    // branch just after it.
    const bool in_loop = m.cpu.pc == key_wait_loop || m.cpu.pc == key_wait_loop + 3;
    return in_loop && (io_register(m.io, IoRegister::key_status) & key_waiting) == 0;
}

uint8_t keyboard_sim_key_code(uint8_t c) {
    // For example 'a' (0x61) becomes 0xC1 and '~' (0x7E) becomes 0xDE; 0x7F and everything above
    // it pass unchanged.
    if (c >= 0x60 && c <= 0x7E) return static_cast<uint8_t>(c + 0x60);
    return c;
}

void keyboard_sim_tick(Machine& m) {
    KeyboardSim& sim = m.keyboard_sim;
    if (!sim.text) {
        sim.state = SimState::idle;
        return;
    }
    sim.state = SimState::in_batch;
    int64_t cycles_left = keyboard_sim_wait_cycles;
    for (int count = 0; count < sim.batch_size; ++count) {
        const std::string& text = *sim.text;
        while (sim.position < text.size() && !typed(static_cast<uint8_t>(text[sim.position])))
            ++sim.position; // control codes other than Return cannot be typed
        if (sim.position >= text.size()) {
            keyboard_sim_stop(m);
            return;
        }
        if (!run_to_key_loop(m, cycles_left)) break; // the same character waits for next time
        const auto c = static_cast<uint8_t>(text[sim.position++]);
        io_register(m.io, IoRegister::key_code) = keyboard_sim_key_code(c);
        io_register(m.io, IoRegister::key_status) = key_waiting;
        m.cpu.pc = key_read;
        if (c == carriage_return) break;
    }
    m.events->display_refresh();
    sim.state = SimState::running;
}

void keyboard_sim_load_text(Machine& m, std::string text) {
    KeyboardSim& sim = m.keyboard_sim;
    sim.text.reset();
    if (text.empty()) return;
    std::string keys;
    keys.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "A\nB" becomes "A\r\nB", while an existing "\r\n" gains nothing. The LF stays in the
        // text, and the tick skips it as untypable.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) keys += '\r';
        keys += text[i] == '\0' ? ' ' : text[i];
    }
    sim.text = std::move(keys);
    sim.position = 0;
}

void keyboard_sim_load_file(Machine& m) {
    // Dropping the old text first means that each early return below leaves nothing to type.
    m.keyboard_sim.text.reset();
    std::error_code ec;
    // A folder opens for reading on some systems, and a pipe would keep the window waiting.
    if (!std::filesystem::is_regular_file(m.text_file_name, ec)) return;
    FileRead listing = read_file_bounded(m.text_file_name, typed_text_limit);
    if (!listing.error.empty()) return;
    std::size_t left_out = 0;
    // The conversion inside this call sets left_out, so the report has to come after it.
    keyboard_sim_load_text(m, as_listing(text_file_to_windows1252(listing.bytes, left_out)));
    report_left_out(m, left_out);
}

void report_left_out(Machine& m, std::size_t left_out) {
    m.keyboard_sim.left_out = left_out;
    if (left_out > 0) m.events->post_warning(MessageRow::characters_left_out);
}

std::string as_listing(std::string text) {
    // An empty text stays empty, so an empty file does not enter a blank line.
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += '\n';
    return text;
}

void keyboard_sim_start_text(Machine& m, std::string text) {
    keyboard_sim_load_text(m, std::move(text));
    m.keyboard_sim.state = SimState::running;
}

void keyboard_sim_start_file(Machine& m, std::string file_name) {
    // The load takes the name from the machine, so it must be stored first.
    m.text_file_name = std::move(file_name);
    keyboard_sim_load_file(m);
    m.keyboard_sim.state = SimState::running;
}

void keyboard_sim_stop(Machine& m) {
    m.keyboard_sim.text.reset();
    m.keyboard_sim.position = 0;
    m.keyboard_sim.state = SimState::idle;
}

} // namespace tolvex
