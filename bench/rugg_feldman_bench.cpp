// The eight BASIC benchmarks of Rugg and Feldman (Kilobaud, 1977), as they were published, on
// the open BASIC 14K: each reports the emulated seconds at 1 MHz from RUN to READY, the
// figure the machine's users would have timed, and the host time it takes. A benchmark the
// BASIC cannot run yet (arrays, floating point) is skipped with the error it printed.
#include "program_machine.h"

#include "core/keyboard_sim.h"
#include "core/run_loop.h"
#include "devices/screen_text.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace tolvex {
namespace {

constexpr int64_t run_limit = 2'000'000'000;

constexpr const char* start = "100 PRINT \"S\"\r";
constexpr const char* end = "500 IF K<1000 THEN 300\r700 PRINT \"E\"\r800 END\r";

// Program text in the order of the published listings; `\r` ends a line.
const std::string bm1 =
    std::string(start) + "200 FOR K=1 TO 1000\r300 NEXT K\r" + "700 PRINT \"E\"\r800 END\r";
const std::string bm2 = std::string(start) + "200 K=0\r300 K=K+1\r" + end;
const std::string bm3 = std::string(start) + "200 K=0\r300 K=K+1\r400 A=K/K*K+K-K\r" + end;
const std::string bm4 = std::string(start) + "200 K=0\r300 K=K+1\r400 A=K/2*3+4-5\r" + end;
const std::string bm5 = std::string(start) + "200 K=0\r300 K=K+1\r400 A=K/2*3+4-5\r" +
                        "410 GOSUB 820\r" + end + "820 RETURN\r";
const std::string bm6 = std::string(start) + "200 K=0\r250 DIM M(5)\r300 K=K+1\r" +
                        "400 A=K/2*3+4-5\r410 GOSUB 820\r420 FOR L=1 TO 5\r430 NEXT L\r" + end +
                        "820 RETURN\r";
const std::string bm7 = std::string(start) + "200 K=0\r250 DIM M(5)\r300 K=K+1\r" +
                        "400 A=K/2*3+4-5\r410 GOSUB 820\r420 FOR L=1 TO 5\r430 M(L)=A\r" +
                        "440 NEXT L\r" + end + "820 RETURN\r";
const std::string bm8 =
    std::string(start) + "200 K=0\r300 K=K+1\r400 A=K^2\r410 B=LOG(K)\r" + "420 C=SIN(K)\r" + end;

// Small steps, so that the time to READY is measured to a millisecond, not to a whole tick.
constexpr int32_t step_budget = 1000;

void run_until_waiting(Machine& m) {
    const int64_t limit = m.cycles_run + run_limit;
    while (!firmware_waits_for_key(m) && m.cycles_run < limit) run_cycles(m, step_budget);
}

void type_and_wait(Machine& m, const std::string& text) {
    type_text(m, text);
    run_until_waiting(m);
}

// The error the BASIC printed, if any: its first line that starts with '?'.
std::string printed_error(const Machine& m) {
    const std::string text = screen_text_utf8(m);
    const std::size_t at = text.find('?');
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

void BM_RuggFeldman(benchmark::State& state, const std::string& program) {
    double emulated_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto m = basic_ready();
        type_and_wait(*m, program);
        state.ResumeTiming();
        const int64_t first = m->cycles_run;
        type_and_wait(*m, "RUN\r");
        emulated_seconds = static_cast<double>(m->cycles_run - first) / 1e6;
        state.PauseTiming();
        const std::string error = printed_error(*m);
        state.ResumeTiming();
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["emulated_s_at_1MHz"] = emulated_seconds;
}

BENCHMARK_CAPTURE(BM_RuggFeldman, BM1, bm1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RuggFeldman, BM2, bm2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RuggFeldman, BM3, bm3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RuggFeldman, BM4, bm4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RuggFeldman, BM5, bm5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RuggFeldman, BM6, bm6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RuggFeldman, BM7, bm7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RuggFeldman, BM8, bm8)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tolvex
