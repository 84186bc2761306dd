#include "cli/diagnostics.h"

#include "app/message_table.h"

#include <cstdio>
#include <string>

namespace tolvex {

void print_diagnostic(std::string_view text) {
    std::fprintf(stderr, "tolvex-run: %.*s\n", static_cast<int>(text.size()), text.data());
}

void DiagnosticEvents::post_warning(MessageRow row) {
    if (shown_.insert(row).second) print_diagnostic(msg(Language::English, row));
}

} // namespace tolvex
