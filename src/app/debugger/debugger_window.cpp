/*
 * Converts between the window's text and the values behind it, and fills its lists. These helpers
 * use no Machine and keep no state, so the result depends on the arguments alone.
 */
#include "app/debugger/debugger_window.h"

#include <cstdio>
#include <utility>

namespace tolvex {

namespace {

bool is_blank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

int read_hex_box(std::string_view text, std::size_t width) {
    // Blanks, sign and prefix count towards the width: with width 4, "12345" reads as 1234 hex,
    // but " 12345" as 123 hex.
    text = text.substr(0, width);
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
    int value = 0;
    for (; i < text.size() && hex_digit(text[i]) >= 0; ++i) value = value * 16 + hex_digit(text[i]);
    return negative ? -value : value;
}

std::string hex_box_text(int value, int digits) {
    char text[16];
    // The digit count is a minimum: 123 hex with two digits still gives "123", so callers reduce
    // the value first.
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

void show_lines(ListBox& list, std::vector<std::string> lines) {
    // Keeps the selection as long as the lines; an empty list has nothing selected.
    list.selected.assign(lines.size(), false);
    if (!lines.empty()) list.selected[0] = true;
    list.lines = std::move(lines);
}

std::string expand_tabs(std::string_view line) {
    std::string shown;
    for (const char c : line) {
        if (c != '\t') {
            shown += c;
            continue;
        }
        // With stops every 3 columns, a tab after 2 characters adds 1 blank and a tab after 3 adds
        // 3.
        shown.append(list_tab_stop - shown.size() % list_tab_stop, ' ');
    }
    return shown;
}

std::string upper_case(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace tolvex
