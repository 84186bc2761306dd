// The printer port's output file, open from the first byte of a line to its carriage return,
// or a stream that the program around the machine keeps the output in instead.
#pragma once

#include <cstdio>
#include <memory>

namespace tolvex {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct PrinterPort {
    std::unique_ptr<std::FILE, FileCloser> file;
    std::FILE* capture = nullptr; // when set, every byte goes here and no file is opened
};

} // namespace tolvex
