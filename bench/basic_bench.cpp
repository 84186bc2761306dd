// The whole machine on a CPU-bound BASIC program: the open BASIC 14K interpreting a loop,
// driven by the run loop in the budgets of the desktop program's timer ticks.
#include "program_machine.h"

#include "core/memory.h"
#include "core/run_loop.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace tolvex {
namespace {

constexpr uint16_t variable_a = 0x0080; // where the open BASIC keeps A, high byte first
constexpr int statements_per_pass = 4;  // of the program's one line
constexpr const char* typed = "10 A=A+1:B=B*3+A/7:C=C-B:GOTO 10\rRUN\r";

// Powered on, the program typed and RUN handed over.
std::unique_ptr<Machine> basic_running() {
    auto m = basic_ready();
    type_text(*m, typed);
    return m;
}

// One tick's budget per iteration; A counts the passes, modulo 65536, far more than a
// tick makes.
void BM_BasicLoop14k(benchmark::State& state) {
    auto m = basic_running();
    const int64_t first_cycle = m->cycles_run;
    int64_t passes = 0;
    for (auto _ : state) {
        const uint16_t before = mem_read16(*m, variable_a);
        run_cycles(*m, tick_budget);
        passes += static_cast<uint16_t>(mem_read16(*m, variable_a) - before);
    }
    const auto cycles = static_cast<double>(m->cycles_run - first_cycle);
    state.counters["emulated_MHz"] = benchmark::Counter(cycles / 1e6, benchmark::Counter::kIsRate);
    state.counters["statements_per_s"] = benchmark::Counter(
        static_cast<double>(passes * statements_per_pass), benchmark::Counter::kIsRate);
    if (passes == 0) state.SkipWithError("the BASIC loop did not run");
}
BENCHMARK(BM_BasicLoop14k);

} // namespace
} // namespace tolvex
