// Save states: the size of a state file and the time to make one and to read one back, for a
// machine running a BASIC program with a full screen.
#include "program_machine.h"

#include "app/state_file.h"
#include "core/run_loop.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace tolvex {
namespace {

constexpr const char* typed = "10 FOR I=1 TO 5000:PRINT I;\" \";:NEXT I\rRUN\r";

// Powered on, the screen filled and scrolling, a second of the machine's time later.
std::unique_ptr<Machine> printing_machine() {
    auto m = basic_ready();
    type_text(*m, typed);
    for (int tick = 0; tick < 13; ++tick) run_cycles(*m, tick_budget);
    return m;
}

void BM_StateSave(benchmark::State& state) {
    const auto m = printing_machine();
    const uint64_t firmware = firmware_hash(*m);
    std::size_t size = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> bytes = state_bytes(machine_state(*m), firmware);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_StateSave)->Unit(benchmark::kMillisecond);

void BM_StateLoad(benchmark::State& state) {
    const auto m = printing_machine();
    const uint64_t firmware = firmware_hash(*m);
    const std::vector<uint8_t> bytes = state_bytes(machine_state(*m), firmware);
    for (auto _ : state) {
        const StateRead read = read_state(bytes, firmware);
        if (!read.state) state.SkipWithError("the state was refused");
        benchmark::DoNotOptimize(read.state->cpu.pc);
    }
}
BENCHMARK(BM_StateLoad)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tolvex
