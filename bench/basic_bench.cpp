// The whole machine on a CPU-bound BASIC program: the open BASIC 14K interpreting a loop,
// driven by the run loop in the budgets of the desktop program's timer ticks.
#include "program_machine.h"

#include "core/keyboard_sim.h"
#include "core/memory.h"
#include "core/run_loop.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace tolvex {
namespace {

constexpr int statements_per_pass = 4; // of basic_loop_program's one line

// The number BASIC 14K keeps at `at`: a short integer (exponent byte 1 and 16 bits) or
// floating point (a biased exponent, then the mantissa with the sign in its top bit).
double basic_number(const Machine& m, uint16_t at) {
    const uint8_t exponent = mem_peek(m, at);
    if (exponent == 0) return 0;
    if (exponent == 1) return static_cast<int16_t>(mem_peek(m, at + 1) << 8 | mem_peek(m, at + 2));
    const uint32_t mantissa = uint32_t(mem_peek(m, at + 1)) << 24 |
                              uint32_t(mem_peek(m, at + 2)) << 16 |
                              uint32_t(mem_peek(m, at + 3)) << 8 | mem_peek(m, at + 4);
    const double magnitude =
        std::ldexp(static_cast<double>(mantissa | 0x80000000u), exponent - 128 - 32);
    return (mantissa & 0x80000000u) ? -magnitude : magnitude;
}

// Where BASIC keeps A: found as the short integer that a direct A=12345 leaves, so that the
// benchmark needs no address of the firmware's own.
uint16_t place_of_a(Machine& m) {
    type_text(m, "A=12345\r");
    while (!firmware_waits_for_key(m)) run_cycles(m, tick_budget);
    uint16_t found = 0;
    for (uint16_t at = 0x0300; at < 0x1000 && !found; ++at) // above the registers and stack
        if (mem_peek(m, at) == 1 && mem_peek(m, at + 1) == 0x30 && mem_peek(m, at + 2) == 0x39)
            found = at;
    type_text(m, "A=0\r"); // as RUN leaves it
    while (!firmware_waits_for_key(m)) run_cycles(m, tick_budget);
    return found;
}

// One tick's budget per iteration; A counts the passes.
void BM_BasicLoop14k(benchmark::State& state) {
    auto m = basic_ready();
    const uint16_t variable_a = place_of_a(*m);
    type_text(*m, basic_loop_program);
    const int64_t first_cycle = m->cycles_run;
    int64_t passes = 0;
    for (auto _ : state) {
        const double before = basic_number(*m, variable_a);
        run_cycles(*m, tick_budget);
        passes += static_cast<int64_t>(basic_number(*m, variable_a) - before);
    }
    const auto cycles = static_cast<double>(m->cycles_run - first_cycle);
    state.counters["emulated_MHz"] = benchmark::Counter(cycles / 1e6, benchmark::Counter::kIsRate);
    state.counters["statements_per_s"] = benchmark::Counter(
        static_cast<double>(passes * statements_per_pass), benchmark::Counter::kIsRate);
    if (variable_a == 0) state.SkipWithError("A was not found in memory");
    if (passes == 0) state.SkipWithError("the BASIC loop did not run");
}
BENCHMARK(BM_BasicLoop14k);

} // namespace
} // namespace tolvex
