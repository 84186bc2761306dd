// How a debugger list shows a line: its tab stops fall every three columns, so the bytes of a
// dump line, which tabs separate, line up in the lists' fixed-pitch font.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvex {

inline constexpr std::size_t list_tab_stop = 3; // columns

// `line` with each tab replaced by the blanks up to the next tab stop, at least one.
std::string expand_tabs(std::string_view line);

} // namespace tolvex
