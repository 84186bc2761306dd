// PC virtual key and modifier column to Proteus key code; 0 for no key.
#pragma once

#include <array>
#include <cstdint>

namespace tolvex {

inline constexpr int keymap_columns = 5;

struct KeyMap {
    std::array<uint8_t, 256 * keymap_columns> entries{}; // entry (key, column) at key * 5 + column
};

} // namespace tolvex
