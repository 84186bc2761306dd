// The control codes the machine gives a meaning to: the terminal acts on them, a printer line
// and a tape header's name end with a carriage return, and the keyboard simulation types it.
#pragma once

#include <cstdint>

namespace tolvex {

enum ControlCode : uint8_t {
    back_space = 0x08,
    line_feed = 0x0A,
    form_feed = 0x0C,
    carriage_return = 0x0D,
    clear_line = 0x1A,
    escape = 0x1B,
};

} // namespace tolvex
