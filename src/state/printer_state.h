// The printer port's output: the printer file in the program folder, open from the first
// byte of a line to its carriage return; or a stream that the program around the machine
// keeps the output in instead; or nowhere.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

namespace tolvex {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

enum class PrinterOutput : uint8_t {
    program_folder_file, // appended to the printer file of the program folder
    capture,             // into `capture`, which its owner has set
    none,                // dropped
};

struct PrinterPort {
    PrinterOutput output = PrinterOutput::program_folder_file;
    std::unique_ptr<std::FILE, FileCloser> file;
    std::FILE* capture = nullptr;
    bool refusal_told = false; // the printer file could not be opened, and the user knows
};

} // namespace tolvex
