/*
 * Measures columns by the length of the output so far, not by the input position.
 */
#include "debugger/list_tabs.h"

namespace tolvex {

std::string expand_tabs(std::string_view line) {
    std::string shown;
    for (const char c : line) {
        if (c != '\t') {
            shown += c;
            continue;
        }
        // At length 4 this adds 3 - 1 = 2 blanks; at 6, a full 3.
        shown.append(list_tab_stop - shown.size() % list_tab_stop, ' ');
    }
    return shown;
}

} // namespace tolvex
