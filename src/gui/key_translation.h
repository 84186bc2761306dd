// Key events to the Windows virtual-key codes and modifier sum that the machine's key table is
// indexed by, as Windows reports them for the user's layout: letters by the letter the layout
// puts on the key, the digit row by position, punctuation by the layout's key.
#pragma once

#include "state/keymap_state.h"
#include "state/options.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolvex {

// The keys that mean something to the program itself rather than to the machine.
inline constexpr int vk_return = 0x0D;
inline constexpr int vk_pause = 0x13;
inline constexpr int vk_page_up = 0x21;
inline constexpr int vk_page_down = 0x22;
inline constexpr int vk_f9 = 0x78;
inline constexpr int vk_f12 = 0x7B;
inline constexpr int vk_scroll_lock = 0x91;

// What a key event tells about its key.
struct KeyFacts {
    int qt_key = 0;              // Qt::Key
    std::uint32_t scan_code = 0; // native scan code: the xkb key code on X11 and Wayland
    std::uint32_t keysym = 0;    // native virtual key: the key symbol on X11 and Wayland
    bool keypad = false;         // the key is on the numeric keypad
};

// The virtual-key code of the key, 0 for a key that has none.
int virtual_key(const KeyFacts& key);

// Which Ctrl keys are held. A key event only says that some Ctrl is held, so the two are
// followed from their own presses and releases.
struct CtrlKeys {
    bool left = false;
    bool right = false;
};

// Follows a press or release. A Ctrl key sets or clears its side; any other key whose event
// says no Ctrl is held clears both, so a release missed while the window was away heals.
void track_ctrl_keys(CtrlKeys& ctrl, const KeyFacts& key, bool pressed, bool ctrl_held);

// Shift 1, right Ctrl 2, left Ctrl 4.
int modifier_sum(bool shift_held, const CtrlKeys& ctrl);

// What a press gives the machine in `mode`: the code of its Proteus key (0 for a key that
// gives none), or nothing for a character the Proteus has no key for. `text` is the
// character the host keyboard typed, if any. The numeric keypad types its digits and signs
// in both modes and nothing else; by character, the Ctrl combinations, Return, Backspace,
// Escape and the arrows go by their place as in Proteus keys.
std::optional<uint8_t> machine_key_code(const KeyMap& keymap, KeyboardMode mode,
                                        const KeyFacts& key, std::u32string_view text,
                                        int modifiers);

} // namespace tolvex
