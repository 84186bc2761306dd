/*
 * Writes messages to standard error as single lines, escaping control bytes first, and lets each
 * warning row through once per DiagnosticEvents object.
 */
#include "cli/diagnostics.h"

#include "app/message_table.h"

#include <cstdio>
#include <string>

namespace tolvex {

void print_diagnostic(std::string_view text) {
    const std::string line = printable(text);
    std::fprintf(stderr, "tolvex-run: %s\n", line.c_str());
}

std::string printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable; as plain char they
        // could be negative and fail this test.
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            shown += escape;
        }
    }
    return shown;
}

void DiagnosticEvents::post_warning(MessageRow row) {
    if (shown_.insert(row).second) print_diagnostic(msg(Language::English, row));
}

} // namespace tolvex
