// Arbitrary bytes placed anywhere in the address space, into RAM, the I/O page and the
// mapped firmware image, then disassembled and dumped at every address they cover, past the
// top of memory too, with a tape mounted that listing the cassette register must not move.
#include "fuzz_support.h"

#include "app/debugger/disassembler.h"
#include "app/debugger/memory_views.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace tolvex;

namespace {

constexpr std::size_t header_bytes = 5;
constexpr std::size_t max_span = 1024;

// Puts `value` where address `a` reads it in the machine's layout, if anything is there.
void place(Machine& m, uint16_t a, uint8_t value) {
    if (a < m.ram_top) {
        m.ram[a] = value;
    } else if (a >= 0x8000 && a <= 0x801F) {
        m.io[a & 0x1F] = value;
    } else if (m.settings.basic_rom == BasicRom::basic8k && a >= rom_8k_base) {
        m.rom_image_8k[a - rom_8k_base] = value;
    } else if (m.settings.basic_rom == BasicRom::basic14k && a >= rom_14k_base) {
        m.rom_image_14k[a - rom_14k_base] = value;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < header_bytes) return 0;
    fuzz::FileHost host;
    static fuzz::MachineSlot slot;
    Machine& m = slot.renew(host, static_cast<BasicRom>(data[2] & 1));
    m.ram_top = (data[2] & 2) != 0 ? 0x4000 : 0x8000;
    // Listings may start above 0xFFFF: a code list runs on past the top up to its bound.
    const int start = (data[0] << 8 | data[1]) + ((data[2] & 4) != 0 ? 0x10000 : 0);
    m.watch_address = static_cast<uint16_t>(data[3] << 8 | data[4]);
    fuzz::mount_in_memory(m, data, size, true);

    const uint8_t* bytes = data + header_bytes;
    const std::size_t count = std::min(size - header_bytes, max_span);
    for (std::size_t i = 0; i < count; ++i)
        place(m, static_cast<uint16_t>(start + static_cast<int>(i)), bytes[i]);

    const std::size_t tape_position = m.tape.position;
    std::string line;
    for (int a = start; a < start + static_cast<int>(count); ++a) {
        const int next = disassemble(m, line, a);
        if (line.size() != disassembly_line_length || next <= a || next > a + 3)
            fuzz::fail("a disassembly line of the wrong width or length");
        if (dump_line(m, line, a) != 16 || line.size() != dump_line_length)
            fuzz::fail("a dump line of the wrong width");
    }
    if (m.tape.position != tape_position || m.break_state != BreakState::none)
        fuzz::fail("a listing moved the tape or tripped the watch");
    return 0;
}
