#include "support/numbers.h"

#include <cctype>
#include <charconv>

namespace tolvex {

std::optional<uint64_t> parse_number(std::string_view text, uint64_t most) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    }
    // from_chars takes no sign for unsigned numbers, but a "+" or a blank is checked here.
    if (text.empty() || !(std::isxdigit(static_cast<unsigned char>(text.front())) != 0))
        return std::nullopt;
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value, base);
    if (ec != std::errc{} || stop != end || value > most) return std::nullopt;
    return value;
}

} // namespace tolvex
