// A binary file of arbitrary bytes loaded by the debugger at an arbitrary dump address, with
// either RAM size and ROM layout, a tape mounted and the printer on: every byte goes over the
// bus, side effects and all, and the views are listed afterwards.
#include "fuzz_support.h"

#include "app/debugger/debugger_window.h"
#include "app/debugger/memory_views.h"

#include <cstddef>
#include <cstdint>

using namespace tolvex;

namespace {

constexpr std::size_t settings_bytes = 4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < settings_bytes) return 0;
    fuzz::FileHost host;
    static fuzz::MachineSlot slot;
    Machine& m = slot.renew(host, static_cast<BasicRom>(data[2] & 1));
    m.settings.dump_address = data[0] << 8 | data[1];
    m.ram_top = (data[2] & 2) != 0 ? 0x4000 : 0x8000;
    m.watch_address = static_cast<uint16_t>(m.settings.dump_address + data[3]);
    fuzz::mount_in_memory(m, data, size, (data[3] & 1) != 0);

    const std::string path = fuzz::work_folder() + "fuzz.bin";
    fuzz::write_file(path, data + settings_bytes, size - settings_bytes);
    host.answer = path;
    DebuggerWindow w;
    load_binary(m, w);

    // The file's last byte, when it lands in RAM and no later byte wrapped round onto it.
    const std::size_t length = size - settings_bytes;
    if (length > 0 && length <= 0x10000) {
        const uint16_t last = static_cast<uint16_t>(m.settings.dump_address + length - 1);
        if (last < m.ram_top && m.ram[last] != data[size - 1]) fuzz::fail("a loaded byte lost");
    }
    if (w.dump_address_text.size() != 4 || w.value_text.size() != 2)
        fuzz::fail("the boxes do not show an address and a byte");
    fuzz::remove_printer_file(m);
    return 0;
}
