// The fixed points of the firmware that the emulator relies on, in both BASIC images: where
// the key routine waits and reads, and where the 14K image keeps its cursor.
#pragma once

#include <cstdint>

namespace tolvex {

inline constexpr uint16_t key_wait_loop = 0xC9CD; // loops while no key is waiting
inline constexpr uint16_t key_read = 0xC9C8;      // reads the waiting key and goes on
inline constexpr uint16_t cursor_word = 0x00FC;   // the 14K image's cursor cell, high byte first

} // namespace tolvex
