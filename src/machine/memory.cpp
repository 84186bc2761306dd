#include "machine/memory.h"

#include "display/terminal.h"
#include "peripherals/printer.h"
#include "peripherals/tape.h"

namespace tolvex {

namespace {

constexpr uint16_t io_first = 0x8000;
constexpr uint16_t io_last = 0x801F;
constexpr uint8_t video_strobe = 0x3C;

enum IoRegister : uint8_t {
    video_data = 0x04,
    video_control = 0x05,
    key_status = 0x07,
    cassette_status = 0x08,
    cassette_data = 0x09,
    printer_status = 0x10,
    printer_data = 0x11,
};

uint8_t io_read(Machine& m, uint8_t reg) {
    switch (reg) {
    case cassette_status: return 0x03; // receiver full, transmitter empty: never waits
    case cassette_data: return tape_read_byte(m);
    case printer_status: return 0x02; // never busy
    default: return m.io[reg];
    }
}

void io_write(Machine& m, uint8_t reg, uint8_t value) {
    m.io[reg] = value;
    switch (reg) {
    case video_control:
        if (value == video_strobe) {
            m.io[key_status] = 0;
            terminal_put(m, m.io[video_data]);
        }
        break;
    case cassette_data: tape_write_byte(m, value); break;
    case printer_data: printer_put(m, value); break;
    default: break;
    }
}

// The firmware byte for `a` (0xC000-0xFFFF), or 0 where the chosen layout maps nothing.
uint8_t rom_read(const Machine& m, uint16_t a) {
    switch (m.settings.basic_rom) {
    case 0:
        if (a < 0xE000 || a >= 0xF800) return m.rom_image_8k[a - rom_8k_base];
        return 0;
    case 1:
        if (a >= rom_14k_base) return m.rom_image_14k[a - rom_14k_base];
        return 0;
    default: return 0;
    }
}

} // namespace

uint8_t mem_read_above_ram(Machine& m, uint16_t a) {
    if (a >= 0xC000) return rom_read(m, a);
    if (a >= io_first && a <= io_last) return io_read(m, static_cast<uint8_t>(a & 0x1F));
    return 0; // unfitted RAM and empty space
}

void mem_write_above_ram(Machine& m, uint16_t a, uint8_t value) {
    if (a >= io_first && a <= io_last) io_write(m, static_cast<uint8_t>(a & 0x1F), value);
    // ROM, unfitted RAM and empty space drop the byte.
}

} // namespace tolvex
