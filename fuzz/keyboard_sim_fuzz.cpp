// A text file of arbitrary bytes typed into BASIC 14K by the keyboard simulation for a few
// timer ticks, as the main window drives it: ten batches a tick, at one key or forty a batch.
// Typed programs may print, use the tape and run for ever; each batch's wait is bounded.
//
// Input: the mode (bit 0: one key a batch), then the text file.
#include "fuzz_support.h"

#include "core/keyboard_sim.h"
#include "core/run_loop.h"
#include "support/windows1252.h"

#include <cstddef>
#include <cstdint>

using namespace tolvex;

namespace {

constexpr int ticks = 4;
constexpr int batches_per_tick = 10;

// The machine after power-on, waiting in its key loop: made once, copied for every input.
const Machine& powered_on() {
    static fuzz::QuietHost host;
    static fuzz::MachineSlot slot;
    static const Machine& booted = []() -> const Machine& {
        Machine& m = slot.renew(host, BasicRom::basic14k);
        fuzz::power_on_to_key_loop(m);
        return m;
    }();
    return booted;
}

// What a power-on leaves: the processor, memory, the screen and the emulated time.
void copy_power_on(const Machine& from, Machine& to) {
    to.cpu = from.cpu;
    to.ram = from.ram;
    to.ram_top = from.ram_top;
    to.io = from.io;
    to.blink_cycles = from.blink_cycles;
    to.slice_cycles = from.slice_cycles;
    to.slice_count = from.slice_count;
    to.terminal = from.terminal;
    to.frame = from.frame;
    to.keymap = from.keymap;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    fuzz::FileHost host;
    static fuzz::MachineSlot slot;
    Machine& m = slot.renew(host, BasicRom::basic14k);
    copy_power_on(powered_on(), m);
    fuzz::mount_in_memory(m, nullptr, 0, false);

    m.text_file_name = fuzz::work_folder() + "fuzz.txt";
    fuzz::write_file(m.text_file_name, data + 1, size - 1);
    keyboard_sim_load_file(m);
    // Whole: the file as the machine's characters (UTF-8 converted), a line end after a last
    // line without one, and a CR before each LF that has none.
    std::size_t left_out = 0;
    const std::string text = as_listing(text_file_to_windows1252(
        std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), left_out));
    std::size_t expected = text.size();
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ++expected;
    if (!text.empty() && (!m.keyboard_sim.text || m.keyboard_sim.text->size() != expected))
        fuzz::fail("the text was not read whole");
    if (m.keyboard_sim.left_out != left_out) fuzz::fail("characters left out uncounted");
    m.keyboard_sim.batch_size = (data[0] & 1) != 0 ? 1 : 40;
    m.keyboard_sim.state = SimState::running;
    // A batch that typed nothing found the firmware busy for its whole wait; the batches after
    // it would only wait the same way.
    bool typing = true;
    for (int batch = 0; batch < ticks * batches_per_tick && typing; ++batch) {
        const std::size_t position = m.keyboard_sim.position;
        keyboard_sim_tick(m);
        typing = m.keyboard_sim.state == SimState::running && m.keyboard_sim.position != position;
    }
    fuzz::remove_printer_file(m);
    return 0;
}
