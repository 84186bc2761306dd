// Lower-case hexadecimal written straight into a line: the listings format thousands of
// lines per refresh, which printf-style formatting makes slow.
#pragma once

namespace tolvex {

// Writes the low `digits` hex digits of `value` at `out`; returns the end.
inline char* put_hex(char* out, unsigned value, int digits) {
    constexpr char hex[] = "0123456789abcdef";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) *out++ = hex[(value >> shift) & 0xF];
    return out;
}

} // namespace tolvex
