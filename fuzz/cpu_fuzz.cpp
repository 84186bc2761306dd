// The processor from arbitrary registers over arbitrary RAM, with either ROM layout and RAM
// size: single steps as the debugger and the keyboard simulation take them, then a budget of
// the run loop from arbitrary points of its slice, refresh and blink counts, with a tape
// mounted and the printer on, so the interrupt and every I/O side effect are reached.
//
// Input: layout, RAM choice, stop option, cursor option; A, B, X, SP, PC, CC; the watched
// address; the blink, slice and refresh counts; the cursor cell and phase; the single steps
// and the budget; tape length, tape bytes and protection; then RAM from 0x0000.
#include "fuzz_support.h"

#include "core/cpu.h"
#include "core/run_loop.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace tolvex;

namespace {

constexpr int max_single_steps = 64;
constexpr int32_t max_budget = 8000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::ByteReader in(data, size);
    fuzz::FileHost host;
    static fuzz::MachineSlot slot;
    Machine& m = slot.renew(host, static_cast<BasicRom>(in.byte() & 1));
    m.settings.ram_choice = static_cast<RamChoice>(in.byte() & 1);
    m.settings.stop_on_invalid = in.byte() & 1;
    m.settings.show_cursor = in.byte() & 1;
    m.ram_top = m.settings.ram_choice == RamChoice::k16 ? 0x4000 : 0x8000;
    m.io.fill(0xFF);

    CpuRegs& r = m.cpu;
    r.a = in.byte();
    r.b = in.byte();
    r.x = in.word();
    r.sp = in.word();
    r.pc = in.word();
    r.cc = in.byte();
    m.watch_address = in.word();
    m.blink_cycles = static_cast<int32_t>(in.long_word() % (blink_length + 1));
    m.slice_cycles = in.word() % (slice_length + 1);
    m.slice_count = in.byte() % slices_per_refresh;
    m.terminal.cursor_pos = in.word() % 1024;
    m.terminal.blink_phase = in.byte() & 1;
    const int single_steps = in.byte() % (max_single_steps + 1);
    const int32_t budget = in.word() % (max_budget + 1);
    const std::vector<uint8_t> tape = in.bytes(in.byte());
    fuzz::mount_in_memory(m, tape.data(), tape.size(), (in.byte() & 1) != 0);
    const std::vector<uint8_t> ram = in.rest();
    std::copy_n(ram.begin(), std::min<std::size_t>(ram.size(), m.ram_top), m.ram.begin());

    for (int i = 0; i < single_steps; ++i) {
        const uint16_t pc = r.pc;
        const int cycles = cpu_execute(m);
        if (cycles < 0 ? r.pc != static_cast<uint16_t>(pc + 1) : cycles < 2 || cycles > 12)
            fuzz::fail("an instruction's cycle count or an undefined opcode's PC");
    }
    run_cycles(m, budget);
    if (m.slice_cycles < 0 || m.slice_cycles > slice_length || m.slice_count < 0 ||
        m.slice_count >= slices_per_refresh || m.blink_cycles < 0 || m.blink_cycles > blink_length)
        fuzz::fail("a timing counter out of its range");
    fuzz::remove_printer_file(m);
    return 0;
}
