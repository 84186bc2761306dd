// PC key presses to Proteus key codes in the key registers 0x8006 / 0x8007.
#pragma once

#include "state/machine.h"

namespace tolvex {

// Modifier sum: Shift 1, right Ctrl 2, left Ctrl 4.
inline constexpr int mod_shift = 1;
inline constexpr int mod_right_ctrl = 2;
inline constexpr int mod_left_ctrl = 4;

void keymap_build(KeyMap& keymap);

// By character: the code of the key that types `c` on the Proteus, or 0 where it has none.
// Its upper-case set and signs as they are, a small letter as its capital, and { | } ~
// from its second set; nothing for any other character.
uint8_t character_key_code(char32_t c);

// The key code of virtual key `key` (low 8 bits) with modifier sum `modifiers`, or 0.
uint8_t keymap_lookup(const KeyMap& keymap, int key, int modifiers);

// Withdraws any waiting key, then makes the key's code wait, if it has one. Writes the I/O
// page directly, so the debugger's watch never sees it.
void key_down(Machine& m, int key, int modifiers);
// The same for a key whose code is known: 0 for one that has none.
void key_code_down(Machine& m, uint8_t code);

// The emulated time a handed-over key waits for the firmware before the next one is handed
// over all the same, so that a program that reads no keys does not hold the rest back.
inline constexpr int32_t key_wait_limit = 250000; // cycles

// A press for the machine: the key_down of `code` once the firmware has taken the keys
// pressed before it, at once when none waits. An auto-repeat (`repeat`) is dropped while
// another key waits, so a held key stops with its release. A press past the queue's capacity
// is dropped, and the first of a run of them raises the keys_dropped note.
void key_queue_press(Machine& m, uint8_t code, bool repeat);
// Called as the machine runs, `elapsed` cycles after the last call: hands the next key over
// once the firmware has written the key flag, which it does when it takes the key, or the key
// has waited past the limit. A key that a screen strobe withdrew is handed over again.
void key_queue_pump(Machine& m, int32_t elapsed);
// The panic button and the power cycle drop what is waiting; a pause keeps it.
void key_queue_clear(Machine& m);

} // namespace tolvex
