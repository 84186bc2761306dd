// The firmware images that the machine starts from: the two BASIC ROMs and the character
// generator, embedded in the program.
#pragma once

#include "state/machine.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tolvex {

// The images this build embeds: the open firmware, or the dumps it was configured with.
void install_firmware(Machine& m);

// TOLVEX's own open firmware, whatever the build embeds.
void install_open_firmware(Machine& m);

// A name of the open firmware's sources for an address of the I/O page or the ROM.
struct FirmwareSymbol {
    const char* name;
    uint16_t address;
};

// The names of the BASIC that `m` maps, when its images are the open firmware's; none for
// other images, whose addresses mean other things.
std::span<const FirmwareSymbol> firmware_symbols(const Machine& m);

// The address of the open firmware's `name` (as its sources spell it), if `m` maps it.
std::optional<uint16_t> firmware_symbol(const Machine& m, std::string_view name);

} // namespace tolvex
