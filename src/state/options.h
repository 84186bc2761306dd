// The program's options that the settings file has no room for. They are kept in a file of
// their own beside it, which an older TOLVEX never reads.
#pragma once

#include <cstdint>

namespace tolvex {

enum class KeyboardMode : uint8_t {
    proteus_keys, // each PC key gives the Proteus key at its place, French key caps
    by_character, // each character the PC keyboard types gives the Proteus key that types it
};

struct Options {
    KeyboardMode keyboard_mode = KeyboardMode::proteus_keys;

    bool operator==(const Options&) const = default;
};

} // namespace tolvex
