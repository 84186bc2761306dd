// The hexadecimal boxes of the debugger window: how their text is read and written.
#pragma once

#include <string>
#include <string_view>

namespace tolvex {

// Reads the first `width` characters of `text` as hexadecimal: leading blanks skipped, an
// optional sign and "0x" taken, stopping at the first other character. Never rejects input:
// a text without a hex digit reads as 0. The caller reduces the value to its register.
int read_hex_box(std::string_view text, std::size_t width);

// `value` as `digits` hexadecimal digits, in the upper case the boxes show.
std::string hex_box_text(int value, int digits);

} // namespace tolvex
