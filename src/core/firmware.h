// The firmware images that the machine starts from: the two BASIC ROMs and the character
// generator, embedded in the program.
#pragma once

#include "state/machine.h"

namespace tolvex {

// The images this build embeds: the open firmware, or the dumps it was configured with.
void install_firmware(Machine& m);

// TOLVEX's own open firmware, whatever the build embeds.
void install_open_firmware(Machine& m);

} // namespace tolvex
