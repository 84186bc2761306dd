// cpu_mix and the BASIC loop of machine_bench.cpp and basic_bench.cpp, in tick budgets of the
// run loop for `ms` of wall time, as emulated MHz.
#include "cpu_mix_program.h"
#include "program_machine.h"

#include "core/run_loop.h"

#include <emscripten/emscripten.h>

#include <memory>

using namespace tolvex;

namespace {

double emulated_mhz(Machine& m, double ms) {
    const int64_t first_cycle = m.cycles_run;
    const double start = emscripten_get_now();
    double now = start;
    while (now - start < ms) {
        run_cycles(m, tick_budget);
        now = emscripten_get_now();
    }
    return static_cast<double>(m.cycles_run - first_cycle) / ((now - start) * 1000);
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE double bench_cpu_mix(double ms) {
    return emulated_mhz(*machine_running(cpu_mix_program), ms);
}

EMSCRIPTEN_KEEPALIVE double bench_basic_loop(double ms) {
    const std::unique_ptr<Machine> m = basic_ready();
    type_text(*m, basic_loop_program);
    return emulated_mhz(*m, ms);
}

} // extern "C"
