// The processor's view of the memory bus. It holds the RAM's place and size in members, so
// that a run keeps them in host registers: a byte stored into RAM could alias any field of the
// machine, and reading them from the machine would reload them after every store. A watched
// bus also records accesses to the debugger's watched address; the plain run leaves that out.
#pragma once

#include "state/machine.h"

#include <cstdint>

namespace tolvex {

// Everything above RAM: the I/O page, empty space and the firmware images.
// The byte comes back widened, so the processor's path need not widen it again.
uint32_t mem_read_above_ram(Machine& m, uint16_t a);
void mem_write_above_ram(Machine& m, uint16_t a, uint8_t value);

template <bool watched>
class CpuBus {
  public:
    // Neither the RAM size nor the watched address changes while instructions run.
    explicit CpuBus(Machine& m)
        : machine(m), ram_(m.ram.data()), ram_top_(static_cast<uint16_t>(m.ram_top)),
          watch_(m.watch_address) {}

    // Only the low 16 bits of `address` count. RAM is tested first since it serves most
    // accesses; `ram_top` never exceeds 0x8000, so a RAM address is never an I/O address.
    [[gnu::always_inline]] uint8_t read(uint32_t address) {
        return static_cast<uint8_t>(read_widened(address));
    }

    // The same byte in a wider type, for the opcode that indexes the dispatch table.
    [[gnu::always_inline]] uint32_t read_widened(uint32_t address) {
        const auto a = static_cast<uint16_t>(address);
        watch(a, BreakState::read);
        if (a < ram_top_) return ram_[a];
        return mem_read_above_ram(machine, a);
    }

    [[gnu::always_inline]] void write(uint32_t address, uint8_t value) {
        const auto a = static_cast<uint16_t>(address);
        watch(a, BreakState::write);
        if (a < ram_top_) {
            ram_[a] = value;
            return;
        }
        mem_write_above_ram(machine, a, value);
    }

    // The direct mode's addresses, 0x0000-0x0100: always RAM, so the RAM's size is not tested.
    [[gnu::always_inline]] uint8_t read_direct(uint16_t a) {
        watch(a, BreakState::read);
        return ram_[a];
    }

    [[gnu::always_inline]] void write_direct(uint16_t a, uint8_t value) {
        watch(a, BreakState::write);
        ram_[a] = value;
    }

    [[gnu::always_inline]] uint16_t read16_direct(uint16_t a) {
        const uint8_t high = read_direct(a);
        return static_cast<uint16_t>(high << 8 | read_direct(static_cast<uint16_t>(a + 1)));
    }

    [[gnu::always_inline]] void write16_direct(uint16_t a, uint16_t value) {
        write_direct(a, static_cast<uint8_t>(value >> 8));
        write_direct(static_cast<uint16_t>(a + 1), static_cast<uint8_t>(value));
    }

    // Big-endian; the high byte is read (written) first, and 0xFFFF is followed by 0x0000.
    [[gnu::always_inline]] uint16_t read16(uint32_t address) {
        const uint8_t high = read(address);
        return static_cast<uint16_t>(high << 8 | read(address + 1));
    }

    [[gnu::always_inline]] void write16(uint32_t address, uint16_t value) {
        write(address, static_cast<uint8_t>(value >> 8));
        write(address + 1, static_cast<uint8_t>(value));
    }

    Machine& machine;

  private:
    // Records an access to the debugger's watched address; nothing on the plain run's bus.
    [[gnu::always_inline]] void watch(uint16_t a, BreakState access) {
        if constexpr (watched)
            if (a == watch_) machine.break_state = access;
    }

    uint8_t* ram_;
    uint16_t ram_top_; // 0x4000 or 0x8000
    uint16_t watch_;
};

// What everything but the processor's run uses: every access watched.
using MachineBus = CpuBus<true>;

} // namespace tolvex
