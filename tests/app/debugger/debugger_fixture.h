// A machine for the debugger's tests: the 8K layout, whose ROM answers at 0xC000 and at the
// top of memory, so that listings can start in ROM and wrap from 0xFFFF to 0x0000.
#pragma once

#include "app/debugger/debugger_window.h"
#include "harness/test_machine.h"

#include <cstdint>
#include <vector>

namespace tolvex::test {

struct DebuggerMachine {
    TestMachine t;
    Machine& m = *t;
    DebuggerWindow w;

    DebuggerMachine() { m.settings.basic_rom = BasicRom::basic8k; }

    // Puts `bytes` from `address` into RAM or the ROM image behind it, wrapping at 0xFFFF.
    void put(uint16_t address, const std::vector<uint8_t>& bytes) {
        for (uint8_t b : bytes) {
            if (address < m.ram_top)
                m.ram[address] = b;
            else
                t.poke_rom(BasicRom::basic8k, address, b);
            ++address;
        }
    }
};

} // namespace tolvex::test
