// Reading a whole input with a bound on its size, so that a huge file, a device that never
// ends or a pipe cannot take all the memory or hang the program.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace tolvex {

struct FileRead {
    std::string bytes;
    std::string error;      // empty when all of it was read; else why not, in English
    bool too_large = false; // it holds more than the bound
};

// All of `path` when it holds at most `limit` bytes. A regular file is refused by its size
// before anything is read; a pipe or a device is read up to one byte past the bound.
FileRead read_file_bounded(const std::string& path, std::size_t limit);

// The same for what is left to read of `stream`.
FileRead read_stream_bounded(std::FILE* stream, std::size_t limit);

} // namespace tolvex
