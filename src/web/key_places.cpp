/*
 * Turns a browser key press into a key code by one of two routes. By place, the browser's name for
 * the key becomes a Windows virtual key, through a table of exceptions and then name patterns, and
 * the keymap gives that key's code under the modifiers held. By character, the typed character
 * alone decides.
 */
#include "web/key_places.h"

#include "devices/keyboard.h"

#include <algorithm>

namespace tolvex {

namespace {

struct KeyPlace {
    std::string_view place; // KeyboardEvent.code: named after the US key at that place
    int vk;
};

// Where AZERTY differs from the US letters, and its punctuation keys, as Windows codes them
// for the French layout; the other letters are at their US places.
constexpr KeyPlace key_places[] = {
    {"KeyA", 'Q'},           {"KeyQ", 'A'},         {"KeyW", 'Z'},          {"KeyZ", 'W'},
    {"Semicolon", 'M'},      {"KeyM", 0xBC},        {"Backquote", 0xDE},    {"Minus", 0xDB},
    {"Equal", 0xBB},         {"BracketLeft", 0xDD}, {"BracketRight", 0xBA}, {"Quote", 0xC0},
    {"Backslash", 0xDC},     {"Comma", 0xBE},       {"Period", 0xBF},       {"Slash", 0xDF},
    {"IntlBackslash", 0xE2}, {"Backspace", 0x08},   {"Tab", 0x09},          {"Enter", 0x0D},
    {"NumpadEnter", 0x0D},   {"ShiftLeft", 0x10},   {"ShiftRight", 0x10},   {"ControlLeft", 0x11},
    {"ControlRight", 0x11},  {"CapsLock", 0x14},    {"Escape", 0x1B},       {"Space", 0x20},
    {"End", 0x23},           {"Home", 0x24},        {"ArrowLeft", 0x25},    {"ArrowUp", 0x26},
    {"ArrowRight", 0x27},    {"ArrowDown", 0x28},   {"Insert", 0x2D},       {"Delete", 0x2E},
};

bool is_prefixed_char(std::string_view place, std::string_view prefix, char first, char last) {
    // The exact length keeps longer names such as "NumpadAdd" out, and makes the last character
    // the one right after the prefix.
    return place.size() == prefix.size() + 1 && place.starts_with(prefix) &&
           place.back() >= first && place.back() <= last;
}

} // namespace

int place_virtual_key(std::string_view place) {
    // The table must be searched before the patterns: "KeyA" has to give Q here, where the letter
    // pattern would give A.
    const auto* found = std::find_if(std::begin(key_places), std::end(key_places),
                                     [place](const KeyPlace& k) { return k.place == place; });
    if (found != std::end(key_places)) return found->vk;
    // Virtual keys for letters and digits equal their ASCII codes, so the last character is the
    // answer.
    if (is_prefixed_char(place, "Key", 'A', 'Z')) return place.back();
    if (is_prefixed_char(place, "Digit", '0', '9')) return place.back();
    // The keypad digits run from 0x60: "Numpad7" gives 0x67.
    if (is_prefixed_char(place, "Numpad", '0', '9')) return 0x60 + place.back() - '0';
    return 0;
}

std::optional<uint8_t> web_key_code(const KeyMap& keymap, bool by_character, std::string_view place,
                                    char32_t typed, int modifiers) {
    const bool ctrl = (modifiers & (mod_left_ctrl | mod_right_ctrl)) != 0;
    // With no character typed, `typed` is 0, so arrows and the like take this route even in
    // character mode.
    if (!by_character || ctrl || typed < 0x20) {
        const int vk = place_virtual_key(place);
        // An empty result differs from a code of 0: tolvex_key_down returns false for the first,
        // but true for the second, without queuing a key.
        if (vk == 0) return std::nullopt;
        return keymap_lookup(keymap, vk, modifiers);
    }
    return character_key_code(typed);
}

} // namespace tolvex
