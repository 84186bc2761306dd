// A program that strays into undefined opcodes, run as the runner runs it. An undefined opcode
// takes no cycles and ends the budget of its tick, so such a run goes a tick per opcode and
// the cost is the loop around run_cycles; it is reported in instructions per second, undefined
// ones included, to set beside cpu_mix's.
#include "app/timer_tick.h"
#include "cli/headless_run.h"
#include "core/firmware.h"
#include "core/run_loop.h"
#include "state/instruction_watcher.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace tolvex {
namespace {

constexpr uint16_t entry = 0x3000;

// Random bytes, where the processor soon settles into a loop that meets an undefined opcode
// every seven instructions; or zeros, every one undefined, with a JMP to 0 at the top of RAM
// so that the crawl goes round for ever, as the monitor's G 3000 on empty RAM crawls.
enum class Fill { random_bytes, zeros };
enum class Loop { runner, run_cycles };

// Cycles per iteration: the zeros spend only the JMP's 3 a lap, 32765 opcodes.
int64_t run_length(Fill fill) {
    return fill == Fill::zeros ? 10 * 3 : 1'000'000;
}

// The runner's machine with the open 14K BASIC, powered on, its RAM filled and PC in it.
std::unique_ptr<Machine> machine_in_ram(Fill fill) {
    auto m = std::make_unique<Machine>();
    install_open_firmware(*m);
    m->settings.basic_rom = BasicRom::basic14k;
    hard_reset(*m);
    if (fill == Fill::zeros) {
        const uint32_t jmp = m->ram_top - 3;
        m->ram[jmp] = 0x7E; // JMP $0000
        m->ram[jmp + 1] = 0x00;
        m->ram[jmp + 2] = 0x00;
    } else {
        uint32_t seed = 0x6800; // xorshift32: the same bytes on every host
        for (uint32_t a = 0; a < m->ram_top; ++a) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            m->ram[a] = static_cast<uint8_t>(seed >> 24);
        }
    }
    m->cpu.pc = entry;
    return m;
}

void run(Machine& m, Fill fill, Loop loop) {
    if (loop == Loop::runner) {
        RunOptions o;
        o.cycles = run_length(fill);
        run_machine(m, o, nullptr);
        return;
    }
    const int64_t tick = int64_t{m.settings.speed_khz} * timer_period_ms;
    const int64_t end = m.cycles_run + run_length(fill);
    while (m.cycles_run < end)
        run_cycles(m, static_cast<int32_t>(std::min(end - m.cycles_run, tick)));
}

// Counts what a run does; a watched run runs the same instructions as a plain one.
class InstructionCounter : public InstructionWatcher {
  public:
    bool before(const Machine& m) override {
        cycles_before_ = m.cycles_run;
        return true;
    }
    void after(const Machine& m) override {
        ++instructions;
        if (m.cycles_run == cycles_before_) ++undefined;
    }
    int64_t instructions = 0;
    int64_t undefined = 0;

  private:
    int64_t cycles_before_ = 0;
};

bool same_end(const Machine& a, const Machine& b) {
    return a.cpu.pc == b.cpu.pc && a.cycles_run == b.cycles_run && a.ram == b.ram;
}

// Each iteration runs run_length cycles on a new machine, made untimed, so that each runs the
// same instructions, counted once beforehand.
void BM_IllegalOpcodes(benchmark::State& state, Fill fill, Loop loop) {
    InstructionCounter counter;
    const auto counted = machine_in_ram(fill);
    counted->watcher = &counter;
    run(*counted, fill, loop);
    std::unique_ptr<Machine> m;
    for (auto _ : state) {
        state.PauseTiming();
        m = machine_in_ram(fill);
        state.ResumeTiming();
        run(*m, fill, loop);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["emulated_MIPS"] = benchmark::Counter(
        runs * static_cast<double>(counter.instructions) / 1e6, benchmark::Counter::kIsRate);
    state.counters["undefined_share"] =
        static_cast<double>(counter.undefined) / static_cast<double>(counter.instructions);
    if (!same_end(*m, *counted)) state.SkipWithError("the counted run ended elsewhere");
}
BENCHMARK_CAPTURE(BM_IllegalOpcodes, random_runner, Fill::random_bytes, Loop::runner)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IllegalOpcodes, random_run_cycles, Fill::random_bytes, Loop::run_cycles)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IllegalOpcodes, zeros_runner, Fill::zeros, Loop::runner)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IllegalOpcodes, zeros_run_cycles, Fill::zeros, Loop::run_cycles)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tolvex
