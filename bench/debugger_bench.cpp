// The debugger's run: instructions a second with no breakpoint in its list and with eight,
// none of them reached, on a loop of NOPs.
#include "app/debugger/execution_control.h"
#include "core/firmware.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace tolvex {
namespace {

void BM_DebuggerRun(benchmark::State& state) {
    auto m = std::make_unique<Machine>();
    install_open_firmware(*m);
    m->ram.fill(0x01);     // NOP
    m->ram[0x1000] = 0x20; // BRA $0200
    m->ram[0x1001] = static_cast<uint8_t>(0x0200 - 0x1002);
    m->cpu.pc = 0x0200;
    m->cpu.cc = 0xD0;
    DebuggerWindow w;
    open_debugger(*m, w);
    for (int i = 0; i < state.range(0); ++i)
        m->debugger.breakpoints.push_back({static_cast<uint16_t>(0x7000 + i), true});
    w.checked_break_type = BreakType::run_until_break;
    w.break_address_text = "7F00";
    start_run(*m, w);
    for (auto _ : state) debugger_tick(*m, w);
    state.SetItemsProcessed(state.iterations() * instructions_per_tick);
    if (!w.run_timer_active) state.SkipWithError("the run stopped");
}
BENCHMARK(BM_DebuggerRun)->Arg(0)->Arg(8);

} // namespace
} // namespace tolvex
