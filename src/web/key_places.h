// A browser key press to the machine's key code: by the key's place (KeyboardEvent.code) with
// the Proteus's French AZERTY key caps, or by the character it types.
#pragma once

#include "state/keymap_state.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolvex {

// The Windows virtual key that French AZERTY gives the key at `place`, or 0 for a place the
// machine has no key at. The digit row goes by its digits, as on the desktop.
int place_virtual_key(std::string_view place);

// The code for the machine, 0 for a key it has none for, nothing for a key to leave to the
// browser. Ctrl combinations and keys without a character go by place in both modes.
std::optional<uint8_t> web_key_code(const KeyMap& keymap, bool by_character, std::string_view place,
                                    char32_t typed, int modifiers);

} // namespace tolvex
