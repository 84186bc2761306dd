// Emulated cycles and instructions per host second of the run loop, as the 78 ms timer tick
// drives it.
#include "cpu_mix_program.h"
#include "program_machine.h"
#include "screen_flood_program.h"
#include "screen_lines_program.h"

#include "core/memory.h"
#include "core/run_loop.h"
#include "devices/screen_text.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

namespace tolvex {
namespace {

// Long enough for many passes of each program, so that the count stands for the whole run.
constexpr int64_t counting_cycles = int64_t{tick_budget} * 100;

// One timer tick's budget per iteration, reported as emulated MHz and MIPS.
void run_ticks(benchmark::State& state, Machine& m, std::span<const unsigned char> program) {
    const int64_t first_cycle = m.cycles_run;
    for (auto _ : state) run_cycles(m, tick_budget);
    const auto cycles = static_cast<double>(m.cycles_run - first_cycle);
    const double instructions = cycles * instructions_per_cycle(program, counting_cycles);
    state.counters["emulated_MHz"] = benchmark::Counter(cycles / 1e6, benchmark::Counter::kIsRate);
    state.counters["emulated_MIPS"] =
        benchmark::Counter(instructions / 1e6, benchmark::Counter::kIsRate);
}

// What cpu_mix.asm computes in one pass.
struct CpuMixResult {
    uint16_t sum = 0;
    uint8_t big = 0;
    uint16_t check = 0;
};

CpuMixResult cpu_mix_reference() {
    std::array<uint8_t, 256> table{};
    uint16_t seed = 0xACE1;
    for (auto& byte : table) {
        const bool carry = seed & 1;
        seed >>= 1;
        if (carry) seed ^= 0xB400;
        byte = static_cast<uint8_t>(seed);
    }
    CpuMixResult r;
    for (auto& byte : table) {
        r.sum = static_cast<uint16_t>(r.sum + byte);
        if (byte > 0x80) ++r.big;
        byte = static_cast<uint8_t>(byte << 1);
    }
    unsigned carry = 0; // CLR leaves C clear; afterwards CPX below the end leaves it set
    for (uint8_t byte : table) {
        uint16_t rotated = static_cast<uint16_t>(r.check << 1 | carry);
        rotated = static_cast<uint16_t>((rotated & 0xFF00) | ((rotated & 0xFF) ^ byte));
        if (byte & 0x80) rotated = static_cast<uint16_t>((rotated & 0xFF) | (rotated >> 9) << 8);
        r.check = rotated;
        carry = 1;
    }
    return r;
}

void BM_CpuMix(benchmark::State& state) {
    auto m = machine_running(cpu_mix_program);
    run_ticks(state, *m, cpu_mix_program);
    const CpuMixResult expected = cpu_mix_reference();
    const bool correct = mem_read16(*m, 0x2004) > 0 && mem_read16(*m, 0x2006) == expected.sum &&
                         mem_read(*m, 0x2008) == expected.big &&
                         mem_read16(*m, 0x200A) == expected.check;
    if (!correct) state.SkipWithError("cpu_mix computed a wrong result");
}
BENCHMARK(BM_CpuMix);

bool screen_shows_text(const Machine& m) {
    return screen_text(m).find_first_not_of(" \n") != std::string::npos;
}

// Lines of a listing printed as the firmware prints them, scrolling at every line.
void BM_ScreenLines(benchmark::State& state) {
    auto m = machine_running(screen_lines_program);
    run_ticks(state, *m, screen_lines_program);
    if (!screen_shows_text(*m)) state.SkipWithError("screen_lines left the screen empty");
}
BENCHMARK(BM_ScreenLines);

// Characters straight to the video registers: the display's cost with almost no program.
void BM_ScreenFlood(benchmark::State& state) {
    auto m = machine_running(screen_flood_program);
    run_ticks(state, *m, screen_flood_program);
    if (!screen_shows_text(*m)) state.SkipWithError("screen_flood left the screen empty");
}
BENCHMARK(BM_ScreenFlood);

} // namespace
} // namespace tolvex

BENCHMARK_MAIN();
