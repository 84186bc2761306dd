// cpu_mix for TICKS timer ticks, for callgrind_cpu_mix.sh: prints the emulated instructions
// that the ticks ran.
#include "cpu_mix_program.h"
#include "program_machine.h"

#include "core/run_loop.h"

#include <cstdio>
#include <cstdlib>

namespace tolvex {
namespace {

// Not inlined: callgrind_cpu_mix.sh counts the host instructions of this function only, so
// that the counting pass after it is left out.
[[gnu::noinline]] void run_ticks(Machine& m, long ticks) {
    for (long tick = 0; tick < ticks; ++tick) run_cycles(m, tick_budget);
}

} // namespace
} // namespace tolvex

int main(int argc, char** argv) {
    using namespace tolvex;
    char* end = nullptr;
    const long ticks = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
    if (argc != 2 || *end != '\0' || ticks <= 0) {
        std::fprintf(stderr, "usage: %s TICKS\n", argv[0]);
        return 2;
    }
    const auto m = machine_running(cpu_mix_program);
    run_ticks(*m, ticks);
    const auto counter = machine_running(cpu_mix_program);
    std::printf("%lld\n", static_cast<long long>(count_instructions(*counter, m->cycles_run)));
    return 0;
}
