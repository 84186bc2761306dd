// A unified diff of two texts for a person to read: one hunk from the first line that differs
// to the last, with three lines of context, enough for a screen or a few pages of printer
// paper. Lines end at LF or CR, since the printer's end with CR.
#pragma once

#include <string>
#include <vector>

namespace tolvex {

std::vector<std::string> text_lines(const std::string& text);

// A screen as it is compared: without the blanks that end its rows nor the blank rows that end
// it, so that a screen written by hand need not count them.
std::string screen_as_compared(const std::string& screen);

// Empty when the texts are equal.
std::string unified_diff(const std::string& expected_name, const std::string& expected,
                         const std::string& got_name, const std::string& got);

// The first line (from 1) where the texts differ, with the expected and the got line; no line
// for equal texts.
struct FirstDifference {
    std::size_t line = 0;
    std::string expected;
    std::string got;
};
FirstDifference first_difference(const std::string& expected, const std::string& got);

} // namespace tolvex
