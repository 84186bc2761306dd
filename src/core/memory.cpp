/*
 * Decodes addresses outside fitted RAM into ROM, I/O registers or nothing, and offers a peek that
 * covers RAM as well. Reads and writes of the I/O page can drive the tape, printer and terminal,
 * while the peek works on a const machine and takes stored bytes instead. The peek repeats the
 * decoding of the read path, so a change to the address map or to a fixed status register has to
 * be made in both.
 */
#include "core/memory.h"

#include "devices/printer.h"
#include "devices/tape.h"
#include "devices/terminal.h"

namespace tolvex {

namespace {

uint8_t io_read(Machine& m, uint8_t reg) {
    switch (static_cast<IoRegister>(reg)) {
    case IoRegister::cassette_status: return cassette_ready;
    case IoRegister::cassette_data: return tape_read_byte(m);
    case IoRegister::printer_status: return printer_ready;
    default: return m.io[reg];
    }
}

void io_write(Machine& m, uint8_t reg, uint8_t value) {
    // Storing comes before the switch so that mem_peek can show the last value written, even for
    // registers that also drive a device.
    m.io[reg] = value;
    switch (static_cast<IoRegister>(reg)) {
    case IoRegister::video_control:
        // Output takes two writes: the character waits in video_data until the strobe value
        // arrives here. Other control values are just stored.
        if (value == video_strobe) {
            io_register(m.io, IoRegister::key_status) = 0;
            terminal_put(m, io_register(m.io, IoRegister::video_data));
        }
        break;
    case IoRegister::key_status: m.key_queue.taken = true; break;
    case IoRegister::cassette_data: tape_write_byte(m, value); break;
    case IoRegister::printer_data: printer_put(m, value); break;
    default: break;
    }
}

// The firmware byte for `a` (0xC000-0xFFFF), or 0 where the chosen layout maps nothing.
uint8_t rom_read(const Machine& m, uint16_t a) {
    switch (m.settings.basic_rom) {
    case BasicRom::basic8k:
        // The index counts from the ROM base with the gap included, so bytes after the gap keep
        // their offset in the image.
        if (a < rom_8k_gap_first || a > rom_8k_gap_last) return m.rom_image_8k[a - rom_8k_base];
        return 0;
    case BasicRom::basic14k:
        if (a >= rom_14k_base) return m.rom_image_14k[a - rom_14k_base];
        return 0;
    }
    return 0;
}

} // namespace

uint8_t mem_peek(const Machine& m, uint32_t address) {
    // An address of 0x10005 therefore peeks at 0x0005.
    const auto a = static_cast<uint16_t>(address);
    if (a < m.ram_top) return m.ram[a];
    if (a >= rom_8k_base) return rom_read(m, a);
    if (a < io_page_first || a > io_page_last) return 0;
    switch (static_cast<IoRegister>(a & 0x1F)) {
    case IoRegister::cassette_status: return cassette_ready;
    case IoRegister::printer_status: return printer_ready;
    default: return m.io[a & 0x1F];
    }
}

uint32_t mem_read_above_ram(Machine& m, uint16_t a) {
    if (a >= rom_8k_base) return rom_read(m, a);
    if (a >= io_page_first && a <= io_page_last) return io_read(m, static_cast<uint8_t>(a & 0x1F));
    return 0; // unfitted RAM and empty space
}

void mem_write_above_ram(Machine& m, uint16_t a, uint8_t value) {
    if (a >= io_page_first && a <= io_page_last) io_write(m, static_cast<uint8_t>(a & 0x1F), value);
    // ROM, unfitted RAM and empty space drop the byte.
}

} // namespace tolvex
