// BASIC 14K's floating point routines on ordinary operands: each reports the emulated cycles
// of one call (fac op the number at X, or a function of fac), the figure that the firmware's
// speed is judged by, and the host time the emulator takes for it.
#include "core/cpu.h"
#include "core/firmware.h"
#include "core/run_loop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace tolvex {
namespace {

constexpr uint16_t stop = 0x7000; // the return address that ends a call
constexpr uint16_t left = 0x4000, right = 0x4008;

uint16_t routine(const Machine& m, const std::string& name) {
    return firmware_symbol(m, name).value_or(0);
}

std::unique_ptr<Machine> open_basic14k() {
    auto m = std::make_unique<Machine>();
    install_open_firmware(*m);
    hard_reset(*m);
    return m;
}

// Runs the routine at `pc` with X = `x` until it returns; the cycles it took.
int64_t call(Machine& m, uint16_t pc, uint16_t x) {
    m.ram[0x02EF] = stop >> 8;
    m.ram[0x02F0] = stop & 0xFF;
    m.cpu.sp = 0x02EE;
    m.cpu.pc = pc;
    m.cpu.x = x;
    const int64_t first = m.cycles_run;
    while (m.cpu.pc != stop)
        if (cpu_execute(m) <= 0) return -1;
    return m.cycles_run - first;
}

// 5-byte numbers: pi and e, 1/3 and 7, 123456.789 and -0.00123.
constexpr uint8_t operands[][2][5] = {
    {{0x82, 0x49, 0x0F, 0xDA, 0xA2}, {0x82, 0x2D, 0xF8, 0x54, 0x59}},
    {{0x7F, 0x2A, 0xAA, 0xAA, 0xAB}, {0x83, 0x60, 0x00, 0x00, 0x00}},
    {{0x91, 0x71, 0x20, 0x64, 0xFE}, {0x77, 0xA1, 0x37, 0xF3, 0x8C}},
};

void BM_Float(benchmark::State& state, const char* name) {
    const auto m = open_basic14k();
    const uint16_t load = routine(*m, "FP_LOAD"), operation = routine(*m, name);
    if (!load || !operation) {
        state.SkipWithError("the firmware has no such routine");
        return;
    }
    const auto& pair = operands[state.range(0)];
    int64_t cycles = 0;
    for (auto _ : state) {
        std::copy(std::begin(pair[0]), std::end(pair[0]), &m->ram[left]);
        std::copy(std::begin(pair[1]), std::end(pair[1]), &m->ram[right]);
        call(*m, load, left);
        cycles = call(*m, operation, right);
    }
    state.counters["emulated_cycles"] = static_cast<double>(cycles);
}

BENCHMARK_CAPTURE(BM_Float, add, "FP_ADD")->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Float, multiply, "FP_MULTIPLY")->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Float, divide, "FP_DIVIDE")->DenseRange(0, 2);
// pi^e and 123456.789^-0.00123 through the logarithm, (1/3)^7 by squaring.
BENCHMARK_CAPTURE(BM_Float, power, "FP_POWER")->DenseRange(0, 2);

// The functions of one number (fac = f(fac)) on pi, 1/3 and 7: in every one's range, and
// each taking a different path through ATN's reductions.
constexpr uint8_t arguments[][5] = {
    {0x82, 0x49, 0x0F, 0xDA, 0xA2}, {0x7F, 0x2A, 0xAA, 0xAA, 0xAB}, {0x83, 0x60, 0x00, 0x00, 0x00}};

void BM_Function(benchmark::State& state, const char* name) {
    const auto m = open_basic14k();
    const uint16_t load = routine(*m, "FP_LOAD"), function = routine(*m, name);
    if (!load || !function) {
        state.SkipWithError("the firmware has no such routine");
        return;
    }
    const auto& argument = arguments[state.range(0)];
    int64_t cycles = 0;
    for (auto _ : state) {
        std::copy(std::begin(argument), std::end(argument), &m->ram[left]);
        call(*m, load, left);
        cycles = call(*m, function, 0);
    }
    state.counters["emulated_cycles"] = static_cast<double>(cycles);
}

BENCHMARK_CAPTURE(BM_Function, floor, "FP_FLOOR")->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Function, sqr, "FP_SQR")->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Function, sin, "FP_SIN")->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Function, cos, "FP_COS")->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Function, tan, "FP_TAN")->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Function, atn, "FP_ATN")->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Function, log, "FP_LOG")->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Function, exp, "FP_EXP")->DenseRange(0, 2);

// Text to a number and a number to text, on texts and numbers like those above (the text has
// no sign: a minus in front is the expression's).
constexpr const char* texts[] = {"3.14159265", "0.333333333", "123456.789", "0.00123"};

void BM_FromText(benchmark::State& state) {
    const auto m = open_basic14k();
    const uint16_t from_text = routine(*m, "FP_FROM_TEXT");
    if (!from_text) {
        state.SkipWithError("the firmware has no such routine");
        return;
    }
    const std::string text = texts[state.range(0)];
    std::copy(text.begin(), text.end() + 1, &m->ram[left]);
    int64_t cycles = 0;
    for (auto _ : state) cycles = call(*m, from_text, left);
    state.counters["emulated_cycles"] = static_cast<double>(cycles);
}

void BM_ToText(benchmark::State& state) {
    const auto m = open_basic14k();
    const uint16_t load = routine(*m, "FP_LOAD"), to_text = routine(*m, "FP_TO_TEXT");
    if (!load || !to_text) {
        state.SkipWithError("the firmware has no such routine");
        return;
    }
    const auto& number = operands[state.range(0) / 2][state.range(0) % 2];
    int64_t cycles = 0;
    for (auto _ : state) {
        std::copy(std::begin(number), std::end(number), &m->ram[left]);
        call(*m, load, left);
        cycles = call(*m, to_text, 0);
    }
    state.counters["emulated_cycles"] = static_cast<double>(cycles);
}

BENCHMARK(BM_FromText)->DenseRange(0, 3);
BENCHMARK(BM_ToText)->DenseRange(0, 5);

} // namespace
} // namespace tolvex
