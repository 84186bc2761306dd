// Numbers as people type them on a command line or in a symbol file: decimal, or hexadecimal
// after 0x or $, as the 6800's assemblers write it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolvex {

// The value of `text` when it is a whole number of one of the three forms, with no sign and
// nothing around it, and at most `most`.
std::optional<uint64_t> parse_number(std::string_view text, uint64_t most);

} // namespace tolvex
