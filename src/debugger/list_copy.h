// Copying the selected lines of a debugger list to the clipboard as plain text.
#pragma once

#include "debugger/debugger_window.h"
#include "machine/machine.h"

#include <string>

namespace tolvex {

inline constexpr int row_copy_selection_question = 26;
// The clipboard block holds 99,999 bytes; the text stops before a line that would take it
// past this many characters, which leaves room for that line's CR LF and the end mark.
inline constexpr std::size_t clipboard_text_limit = 99995;

// The selected lines in order, tabs turned into blanks, each ended by CR LF, stopping at the
// first line that does not fit in the limit.
std::string list_selection_text(const ListBox& list);

// After the user confirms, puts the selection's text on the clipboard. Every list of the
// debugger window copies on a double click, the I/O ports list too, as the window's hint
// tells the user.
void copy_list_selection(Machine& m, const ListBox& list);

} // namespace tolvex
