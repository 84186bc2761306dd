// PC key presses to Proteus key codes in the key registers 0x8006 / 0x8007.
#pragma once

#include "state/machine.h"

namespace tolvex {

// Modifier sum: Shift 1, right Ctrl 2, left Ctrl 4.
inline constexpr int mod_shift = 1;
inline constexpr int mod_right_ctrl = 2;
inline constexpr int mod_left_ctrl = 4;

void keymap_build(KeyMap& keymap);

// The key code of virtual key `key` (low 8 bits) with modifier sum `modifiers`, or 0.
uint8_t keymap_lookup(const KeyMap& keymap, int key, int modifiers);

// Withdraws any waiting key, then makes the key's code wait, if it has one. Writes the I/O
// page directly, so the debugger's watch never sees it.
void key_down(Machine& m, int key, int modifiers);

} // namespace tolvex
