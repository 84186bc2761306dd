/*
 * Converts text between UTF-8 and Windows-1252, one character at a time. Towards Windows-1252, a
 * decoder takes a code point from the input and a lookup finds its byte, or the character is
 * counted as left out. The way back reads the same 32-entry table by index and encodes the result.
 * The check for UTF-8 shares the decoder and decides whether a text file is converted or passed on
 * as it stands.
 */
#include "support/windows1252.h"

#include <cstdint>

namespace tolvex {

namespace {

// Code points of 0x80-0x9F in Windows-1252; 0 where the code page has no character.
constexpr char32_t high_controls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The Windows-1252 byte of `c`, or -1.
int windows1252_byte(char32_t c) {
    // These ranges have the same numbers in both sets. Zero is caught here, so it cannot match an
    // empty slot of the table below.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (high_controls[i] == c) return 0x80 + i;
    return -1;
}

// Decodes one UTF-8 sequence at `i`, advancing it; -1 for a malformed one.
long next_code_point(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<uint8_t>(s[i++]);
    int extra = 0;
    long c = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return -1;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so decoding resumes at it: 0xC3 0x41 gives one
        // malformed sequence and then the letter A.
        if (i >= s.size() || (static_cast<uint8_t>(s[i]) & 0xC0) != 0x80) return -1;
        // Each further byte adds six bits: 0xE2 0x82 0xAC starts with 2, becomes 0x82, then
        // 0x20AC, the euro sign.
        c = c << 6 | (static_cast<uint8_t>(s[i++]) & 0x3F);
    }
    // An overlong form is malformed too: taken, 0xC0 0x80 would put a NUL in the text and
    // end it there.
    constexpr long smallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < smallest[extra]) return -1;
    return c;
}

// Three bytes are the longest form written, enough for anything below 0x10000. The callers'
// values, single bytes, table entries and U+FFFD, all stay under that.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t replacement_character = 0xFFFD;

} // namespace

std::string utf8_to_windows1252(std::string_view utf8) {
    std::size_t left_out = 0;
    return utf8_to_windows1252(utf8, left_out);
}

std::string utf8_to_windows1252(std::string_view utf8, std::size_t& left_out) {
    std::string out;
    out.reserve(utf8.size());
    left_out = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const long c = next_code_point(utf8, i);
        const int byte = c < 0 ? -1 : windows1252_byte(static_cast<char32_t>(c));
        if (byte >= 0)
            out += static_cast<char>(byte);
        else
            ++left_out;
    }
    return out;
}

bool is_utf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const long c = next_code_point(bytes, i);
        // The decoder lets surrogates and four-byte values up to 0x1FFFFF through, so they are
        // refused here.
        if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    }
    return true;
}

std::string text_file_to_windows1252(std::string_view bytes, std::size_t& left_out) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    left_out = 0;
    if (bytes.starts_with(byte_order_mark)) bytes.remove_prefix(byte_order_mark.size());
    // The count stays 0 on this path, since no character is dropped.
    if (!is_utf8(bytes)) return std::string(bytes);
    return utf8_to_windows1252(bytes, left_out);
}

std::string windows1252_to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<uint8_t>(byte);
        char32_t c = b;
        if (b >= 0x80 && b < 0xA0) c = high_controls[b - 0x80];
        // Byte 0x81 finds the empty slot 1 of the table and comes out as U+FFFD, the three bytes
        // 0xEF 0xBF 0xBD.
        append_utf8(out, c != 0 ? c : replacement_character);
    }
    return out;
}

} // namespace tolvex
