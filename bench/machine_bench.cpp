// Emulated cycles per host second of the run loop, as the 78 ms timer tick drives it.
#include "cpu_mix_program.h"
#include "screen_flood_program.h"
#include "screen_lines_program.h"

#include "core/memory.h"
#include "core/run_loop.h"
#include "devices/screen_text.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>

namespace tolvex {
namespace {

constexpr int32_t tick_budget = 1000 * 78; // the default 1000 kHz

template <std::size_t N>
std::unique_ptr<Machine> machine_running(const unsigned char (&program)[N]) {
    auto m = std::make_unique<Machine>();
    for (int g = 0; g < 128; ++g) m->character_generator[g * 8 + 1] = static_cast<uint8_t>(g);
    hard_reset(*m);
    for (std::size_t i = 0; i < N; ++i) m->ram[0x0200 + i] = program[i];
    m->cpu.pc = 0x0200;
    return m;
}

// One timer tick's budget per iteration, reported as emulated MHz.
void run_ticks(benchmark::State& state, Machine& m) {
    int64_t cycles = 0;
    for (auto _ : state) {
        run_cycles(m, tick_budget);
        cycles += tick_budget;
    }
    state.counters["emulated_MHz"] =
        benchmark::Counter(static_cast<double>(cycles) / 1e6, benchmark::Counter::kIsRate);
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
    run_ticks(state, *m);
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
    run_ticks(state, *m);
    if (!screen_shows_text(*m)) state.SkipWithError("screen_lines left the screen empty");
}
BENCHMARK(BM_ScreenLines);

// Characters straight to the video registers: the display's cost with almost no program.
void BM_ScreenFlood(benchmark::State& state) {
    auto m = machine_running(screen_flood_program);
    run_ticks(state, *m);
    if (!screen_shows_text(*m)) state.SkipWithError("screen_flood left the screen empty");
}
BENCHMARK(BM_ScreenFlood);

} // namespace
} // namespace tolvex

BENCHMARK_MAIN();
