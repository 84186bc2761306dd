/*
 * Turns a failed write into one line of text and lets the caller carry on.
 */
#include "app/unwritten_file.h"

#include <cstdio>

namespace tolvex {

void tell_unwritten(const std::string& path, const WriteResult& written) {
    if (written) return;
    std::fprintf(stderr, "tolvex: cannot write '%s': %s\n", path.c_str(), written.error.c_str());
}

} // namespace tolvex
