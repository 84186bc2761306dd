// The printer port's output file, open from the first byte of a line to its carriage return.
#pragma once

#include <cstdio>
#include <memory>

namespace tolvex {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct PrinterPort {
    std::unique_ptr<std::FILE, FileCloser> file;
};

} // namespace tolvex
