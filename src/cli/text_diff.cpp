/*
 * Compares two texts line by line, either as a diff or as the first differing line. Both
 * comparisons return early on equal texts and otherwise split them with text_lines, so texts can
 * differ as bytes while their lines are all the same. The diff trims the common lines from both
 * ends and shows all that lies between as removed, then added.
 */
#include "cli/text_diff.h"

#include <algorithm>

namespace tolvex {

namespace {

constexpr std::size_t diff_context = 3;

// `start` counts from 0 and the header from 1, so start 1 with 7 lines gives "2,7". An empty range
// names the line before it, "0,0" at the top.
std::string hunk_range(std::size_t start, std::size_t count) {
    return std::to_string(count == 0 ? start : start + 1) + "," + std::to_string(count);
}

} // namespace

// LF and CR each end a line, so CR LF yields an extra empty one: "a\r\nb" gives "a", "", "b". A
// last line without an end is kept.
std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        if (c == '\n' || c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string screen_as_compared(const std::string& screen) {
    std::string text;
    std::string row;
    // The added LF makes the loop finish the last row too.
    for (const char c : screen + '\n') {
        if (c != '\n') {
            row += c;
            continue;
        }
        // For a blank row the search gives npos, and npos + 1 is 0, so the whole row is erased.
        row.erase(row.find_last_not_of(' ') + 1);
        text += row + '\n';
        row.clear();
    }
    text.erase(text.find_last_not_of('\n') + 1);
    return text;
}

std::string unified_diff(const std::string& expected_name, const std::string& expected,
                         const std::string& got_name, const std::string& got) {
    if (expected == got) return {};
    const std::vector<std::string> a = text_lines(expected);
    const std::vector<std::string> b = text_lines(got);
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t prefix = 0;
    while (prefix < shorter && a[prefix] == b[prefix]) ++prefix;
    std::size_t suffix = 0;
    // The bound keeps a line from counting in both prefix and suffix: for "a", "a" against "a" the
    // prefix takes the only shared line and the suffix stays 0.
    while (suffix < shorter - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    const std::size_t start = prefix > diff_context ? prefix - diff_context : 0;
    // With ten lines and only the fifth changed, prefix is 4 and suffix 5, so the hunk runs from
    // index 1 to 8.
    const std::size_t a_end = std::min(a.size(), a.size() - suffix + diff_context);
    const std::size_t b_end = std::min(b.size(), b.size() - suffix + diff_context);
    std::string diff = "--- " + expected_name + "\n+++ " + got_name + "\n@@ -" +
                       hunk_range(start, a_end - start) + " +" + hunk_range(start, b_end - start) +
                       " @@\n";
    for (std::size_t i = start; i < prefix; ++i) diff += ' ' + a[i] + '\n';
    for (std::size_t i = prefix; i < a.size() - suffix; ++i) diff += '-' + a[i] + '\n';
    for (std::size_t i = prefix; i < b.size() - suffix; ++i) diff += '+' + b[i] + '\n';
    for (std::size_t i = a.size() - suffix; i < a_end; ++i) diff += ' ' + a[i] + '\n';
    // Texts that differ only in their line ends show no line; say so.
    if (prefix == shorter && a.size() == b.size()) diff += "(the line ends differ)\n";
    return diff;
}

FirstDifference first_difference(const std::string& expected, const std::string& got) {
    if (expected == got) return {};
    const std::vector<std::string> a = text_lines(expected);
    const std::vector<std::string> b = text_lines(got);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // When one text runs out first, its line is given as empty. If only the line ends differ, both
    // are empty and the number is one past the last line.
    return {i + 1, i < a.size() ? a[i] : "", i < b.size() ? b[i] : ""};
}

} // namespace tolvex
