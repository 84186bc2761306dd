/*
 * Gathers the selected lines into one string, which reaches the host only after the user agrees.
 */
#include "debugger/list_copy.h"

#include <algorithm>

namespace tolvex {

std::string list_selection_text(const ListBox& list) {
    std::string text;
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        // Lines beyond the end of `selected` count as not selected.
        if (i >= list.selected.size() || !list.selected[i]) continue;
        std::string line = list.lines[i];
        // With 99,990 characters gathered, a 5-character line still fits and ends at 99,997 with
        // its CR LF.
        if (text.size() + line.size() > clipboard_text_limit) break;
        std::replace(line.begin(), line.end(), '\t', ' ');
        text += line;
        text += "\r\n";
    }
    return text;
}

void copy_list_selection(Machine& m, const ListBox& list) {
    if (!m.host->ask_confirmation(row_copy_selection_question)) return;
    m.host->set_clipboard_text(list_selection_text(list));
}

} // namespace tolvex
