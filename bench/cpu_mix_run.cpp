// cpu_mix for callgrind_cpu_mix.sh: TICKS timer ticks, or COUNT single steps through
// cpu_execute or run_cycles with a budget of one cycle; prints the emulated instructions run.
#include "cpu_mix_program.h"
#include "program_machine.h"

#include "core/cpu.h"
#include "core/run_loop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tolvex {
namespace {

enum class Run { ticks, execute, one_cycle };

// Not inlined: callgrind_cpu_mix.sh counts the host instructions of this function only, so
// that the start and the counting pass after it are left out.
[[gnu::noinline]] void measured_run(Machine& m, Run run, long count) {
    for (long i = 0; i < count; ++i) {
        switch (run) {
        case Run::ticks: run_cycles(m, tick_budget); break;
        case Run::execute: cpu_execute(m); break;
        case Run::one_cycle: run_cycles(m, 1); break;
        }
    }
}

} // namespace
} // namespace tolvex

int main(int argc, char** argv) {
    using namespace tolvex;
    const char* usage = "usage: %s [ticks|execute|one_cycle] COUNT\n";
    Run run = Run::ticks;
    if (argc == 3) {
        if (std::strcmp(argv[1], "execute") == 0)
            run = Run::execute;
        else if (std::strcmp(argv[1], "one_cycle") == 0)
            run = Run::one_cycle;
        else if (std::strcmp(argv[1], "ticks") != 0) {
            std::fprintf(stderr, usage, argv[0]);
            return 2;
        }
    }
    char* end = nullptr;
    const long count = argc >= 2 ? std::strtol(argv[argc - 1], &end, 10) : 0;
    if (argc < 2 || argc > 3 || *end != '\0' || count <= 0) {
        std::fprintf(stderr, usage, argv[0]);
        return 2;
    }
    const auto m = machine_running(cpu_mix_program);
    measured_run(*m, run, count);
    const auto counter = machine_running(cpu_mix_program);
    std::printf("%lld\n", static_cast<long long>(count_instructions(*counter, m->cycles_run)));
    return 0;
}
