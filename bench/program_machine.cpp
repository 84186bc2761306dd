/*
 * Boots machines either around a bare program in RAM or into BASIC, feeds them keystrokes, and
 * steps them one instruction at a time to work out an instruction rate.
 */
#include "program_machine.h"

#include "core/cpu.h"
#include "core/firmware.h"
#include "core/keyboard_sim.h"
#include "core/run_loop.h"

namespace tolvex {

std::unique_ptr<Machine> machine_running(std::span<const unsigned char> program) {
    auto m = std::make_unique<Machine>();
    // The second of each glyph's eight bytes holds its own number, so glyph 65 has 65 at offset
    // 521.
    for (int g = 0; g < 128; ++g) m->character_generator[g * 8 + 1] = static_cast<uint8_t>(g);
    hard_reset(*m);
    for (std::size_t i = 0; i < program.size(); ++i) m->ram[program_start + i] = program[i];
    // Set after the reset, so that execution starts at the copied program.
    m->cpu.pc = program_start;
    return m;
}

std::unique_ptr<Machine> basic_ready() {
    auto m = std::make_unique<Machine>();
    install_open_firmware(*m);
    hard_reset(*m);
    while (!firmware_waits_for_key(*m)) run_cycles(*m, tick_budget);
    return m;
}

void type_text(Machine& m, const std::string& text) {
    m.keyboard_sim.text = text;
    m.keyboard_sim.state = SimState::running;
    while (m.keyboard_sim.state != SimState::idle) keyboard_sim_tick(m);
}

int64_t count_instructions(Machine& m, int64_t cycles) {
    const int64_t end = m.cycles_run + cycles;
    int64_t instructions = 0;
    // The last instruction may overshoot: 3 cycles of 2-cycle instructions run two and spend 4.
    for (; m.cycles_run < end; ++instructions) cpu_execute(m);
    return instructions;
}

double instructions_per_cycle(std::span<const unsigned char> program, int64_t cycles) {
    const auto m = machine_running(program);
    const int64_t first = m->cycles_run;
    const auto instructions = static_cast<double>(count_instructions(*m, cycles));
    // Divides by the cycles really spent, overshoot included: 2/4 in that case, not 2/3.
    return instructions / static_cast<double>(m->cycles_run - first);
}

} // namespace tolvex
