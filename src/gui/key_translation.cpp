#include "gui/key_translation.h"

#include "devices/keyboard.h"

#include <qnamespace.h>

namespace tolvex {

namespace {

// A Latin-1 character is its own key symbol; these are the other symbols the tables need.
constexpr std::uint32_t sym_dead_circumflex = 0xFE52;
constexpr std::uint32_t sym_dead_diaeresis = 0xFE57;
constexpr std::uint32_t sym_control_right = 0xFFE4;
// No keyboard has it, but tools that type a text (xdotool type) send it for a line end.
constexpr std::uint32_t sym_linefeed = 0xFF0A;

// xkb key codes of the digit row, 1 to 0.
constexpr std::uint32_t scan_digit_1 = 10;
constexpr std::uint32_t scan_digit_0 = 19;

struct NamedKey {
    int qt_key;
    int vk;
};

// Keys without a character, the same on every layout.
constexpr NamedKey named_keys[] = {
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Return, vk_return},
    {Qt::Key_Enter, vk_return},
    {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},
    {Qt::Key_Pause, vk_pause},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, vk_page_up},
    {Qt::Key_PageDown, vk_page_down},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, vk_scroll_lock},
};

constexpr NamedKey keypad_keys[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},  {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Comma, 0x6E}, {Qt::Key_Slash, 0x6F},
};

// A punctuation key of a layout: where it is, its two symbols and the code Windows gives it
// on that layout. The US keys come first at each place: a layout not listed gets the code
// of the US key at the same place, as most Windows layouts do.
struct LayoutKey {
    std::uint32_t scan_code;
    std::uint32_t plain;
    std::uint32_t shifted;
    int vk;
};

constexpr LayoutKey layout_keys[] = {
    // US
    {49, '`', '~', 0xC0},
    {20, '-', '_', 0xBD},
    {21, '=', '+', 0xBB},
    {34, '[', '{', 0xDB},
    {35, ']', '}', 0xDD},
    {51, '\\', '|', 0xDC},
    {47, ';', ':', 0xBA},
    {48, '\'', '"', 0xDE},
    {59, ',', '<', 0xBC},
    {60, '.', '>', 0xBE},
    {61, '/', '?', 0xBF},
    {94, '<', '>', 0xE2},
    // French AZERTY
    {49, 0xB2 /* ² */, 0, 0xDE},
    {20, ')', 0xB0 /* ° */, 0xDB},
    {34, sym_dead_circumflex, sym_dead_diaeresis, 0xDD},
    {35, '$', 0xA3 /* £ */, 0xBA},
    {48, 0xF9 /* ù */, '%', 0xC0},
    {51, '*', 0xB5 /* µ */, 0xDC},
    {58, ',', '?', 0xBC},
    {59, ';', '.', 0xBE},
    {60, ':', '/', 0xBF},
    {61, '!', 0xA7 /* § */, 0xDF},
};

// Without native codes: the US meaning of the character.
constexpr NamedKey us_punctuation[] = {
    {Qt::Key_QuoteLeft, 0xC0},   {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},  {Qt::Key_Equal, 0xBB},      {Qt::Key_Plus, 0xBB},
    {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_BraceLeft, 0xDB},  {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},  {Qt::Key_Backslash, 0xDC},  {Qt::Key_Bar, 0xDC},
    {Qt::Key_Semicolon, 0xBA},   {Qt::Key_Colon, 0xBA},      {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},    {Qt::Key_Comma, 0xBC},      {Qt::Key_Less, 0xBC},
    {Qt::Key_Period, 0xBE},      {Qt::Key_Greater, 0xBE},    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
};

template <std::size_t n>
int find_named(const NamedKey (&table)[n], int qt_key) {
    for (const NamedKey& k : table)
        if (k.qt_key == qt_key) return k.vk;
    return 0;
}

int punctuation_key(const KeyFacts& key) {
    int same_place = 0;
    for (const LayoutKey& k : layout_keys) {
        if (k.scan_code != key.scan_code) continue;
        if (key.keysym == k.plain || (k.shifted != 0 && key.keysym == k.shifted)) return k.vk;
        if (same_place == 0) same_place = k.vk;
    }
    return same_place;
}

} // namespace

int virtual_key(const KeyFacts& key) {
    if (key.keysym == sym_linefeed) return vk_return;
    if (const int vk = find_named(named_keys, key.qt_key)) return vk;
    if (key.qt_key >= Qt::Key_F1 && key.qt_key <= Qt::Key_F24)
        return 0x70 + key.qt_key - Qt::Key_F1;
    if (key.keypad) {
        if (key.qt_key >= Qt::Key_0 && key.qt_key <= Qt::Key_9)
            return 0x60 + key.qt_key - Qt::Key_0;
        return find_named(keypad_keys, key.qt_key);
    }
    if (key.qt_key >= Qt::Key_A && key.qt_key <= Qt::Key_Z) return key.qt_key;
    if (key.scan_code == 0) {
        if (key.qt_key >= Qt::Key_0 && key.qt_key <= Qt::Key_9) return key.qt_key;
        return find_named(us_punctuation, key.qt_key);
    }
    // The digit row by place: on AZERTY its unshifted symbols are & é " ' ( and so on.
    if (key.scan_code >= scan_digit_1 && key.scan_code < scan_digit_0)
        return static_cast<int>('1' + key.scan_code - scan_digit_1);
    if (key.scan_code == scan_digit_0) return '0';
    return punctuation_key(key);
}

void track_ctrl_keys(CtrlKeys& ctrl, const KeyFacts& key, bool pressed, bool ctrl_held) {
    if (key.qt_key == Qt::Key_Control) {
        (key.keysym == sym_control_right ? ctrl.right : ctrl.left) = pressed;
        return;
    }
    if (!ctrl_held) ctrl = {};
}

int modifier_sum(bool shift_held, const CtrlKeys& ctrl) {
    return (shift_held ? 1 : 0) + (ctrl.right ? 2 : 0) + (ctrl.left ? 4 : 0);
}

std::optional<uint8_t> machine_key_code(const KeyMap& keymap, KeyboardMode mode,
                                        const KeyFacts& key, std::u32string_view text,
                                        int modifiers) {
    const char32_t typed = text.size() == 1 ? text[0] : 0;
    if (key.keypad) {
        // With Num Lock off the keypad's keys move a cursor the machine does not have.
        if (key.qt_key == Qt::Key_Enter) return keymap_lookup(keymap, vk_return, modifiers);
        return typed >= 0x20 ? character_key_code(typed) : uint8_t{0};
    }
    const int vk = virtual_key(key);
    const bool ctrl = (modifiers & (mod_left_ctrl | mod_right_ctrl)) != 0;
    if (mode == KeyboardMode::proteus_keys || ctrl || typed < 0x20)
        return keymap_lookup(keymap, vk, modifiers);
    const uint8_t code = character_key_code(typed);
    if (code == 0) return std::nullopt;
    return code;
}

} // namespace tolvex
