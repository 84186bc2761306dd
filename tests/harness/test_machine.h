// Machines for tests: heap-allocated (the record is large), wired to a recording host, with
// small firmware images of the test's own.
#pragma once

#include "harness/recording_host.h"
#include "state/machine.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace tolvex::test {

struct TestMachine {
    RecordingHost host;
    std::unique_ptr<Machine> machine = std::make_unique<Machine>();

    TestMachine();
    Machine& operator*() { return *machine; }
    Machine* operator->() { return machine.get(); }

    // Puts `bytes` into RAM from `address` and sets PC there.
    void load_program(uint16_t address, std::initializer_list<uint8_t> bytes);
    // Puts a byte into the image of `rom` mapped at `address`.
    void poke_rom(BasicRom rom, uint16_t address, uint8_t value);
    void poke_rom16(BasicRom rom, uint16_t address, uint16_t value);
};

// A character generator whose 128 glyphs all differ, with glyph 32 (space) blank.
CharacterGenerator distinct_glyphs();

// A fresh, empty folder under the system's temporary folder, removed at destruction.
struct TempFolder {
    std::filesystem::path path;
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // The folder with a trailing separator, as the machine keeps folders.
    std::string with_separator() const;
};

} // namespace tolvex::test
