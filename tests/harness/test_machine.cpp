/*
 * Builds the machines, glyph sets and scratch folders that tests run against. Each machine sends
 * its events and requests to the host beside it, while programs and firmware bytes are written
 * straight into its arrays. Folders are told apart by process number and a counter.
 */
#include "harness/test_machine.h"

#include <atomic>
#include <unistd.h>

namespace tolvex::test {

TestMachine::TestMachine() {
    // Both pointers lead to the member `host`, so a TestMachine must stay where it was
    // constructed.
    machine->events = &host;
    machine->services = &host;
}

void TestMachine::load_program(uint16_t address, std::initializer_list<uint8_t> bytes) {
    uint16_t a = address;
    for (uint8_t b : bytes) machine->ram[a++] = b;
    machine->cpu.pc = address;
}

void TestMachine::poke_rom(BasicRom rom, uint16_t address, uint8_t value) {
    if (rom == BasicRom::basic8k)
        machine->rom_image_8k[address - rom_8k_base] = value;
    else
        machine->rom_image_14k[address - rom_14k_base] = value;
}

void TestMachine::poke_rom16(BasicRom rom, uint16_t address, uint16_t value) {
    poke_rom(rom, address, static_cast<uint8_t>(value >> 8));
    poke_rom(rom, static_cast<uint16_t>(address + 1), static_cast<uint8_t>(value));
}

CharacterGenerator distinct_glyphs() {
    CharacterGenerator chargen{};
    for (int g = 0; g < 128; ++g) {
        if (g == 32) continue;
        // Scanline 0 carries the glyph number, scanline 7 its complement: no two alike,
        // none blank.
        chargen[g * 8] = static_cast<uint8_t>(g + 1);
        // Glyph 65 gets 0x42, 0x5A and 0xBE; the scanlines between stay zero.
        chargen[g * 8 + 3] = 0x5A;
        chargen[g * 8 + 7] = static_cast<uint8_t>(~g);
    }
    return chargen;
}

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("tolvex-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process numbers come round again, so leftovers under the same name are cleared first.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // A test may have taken the folder's permissions away, and its contents could not be deleted
    // without them.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
}

std::string TempFolder::with_separator() const {
    return path.string() + static_cast<char>(std::filesystem::path::preferred_separator);
}

} // namespace tolvex::test
