// Reading a whole input with a bound on its size, so that a huge file, a device that never
// ends or a pipe cannot take all the memory or hang the program.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace tolvex {

// Where a reader takes its bytes from. A listing may come from a pipe or a terminal; a file that
// stands for stored data (settings, a tape, an expected output) must be a regular file, so that
// a pipe or a device put in its place is refused at once instead of hanging the program.
enum class Source { file_or_stream, regular_file };

struct FileRead {
    std::string bytes;
    std::string error;      // empty when all of it was read; else why not, in English
    bool too_large = false; // it holds more than the bound
};

// All of `path` when it holds at most `limit` bytes. A regular file is refused by its size
// before anything is read; a pipe or a device is read up to one byte past the bound, unless
// `source` asks for a regular file, when it is refused without waiting for it.
FileRead read_file_bounded(const std::string& path, std::size_t limit,
                           Source source = Source::file_or_stream);

// Opens `path` for reading, never waiting in the open when `source` asks for a regular file;
// refuses a folder, and then anything but a regular file. The descriptor, blocking again, with
// the file's status in `st`; -1, with `error` saying why, when it cannot be read.
int open_for_reading(const std::string& path, Source source, struct stat& st, std::string& error);

// The same for what is left to read of `stream`.
FileRead read_stream_bounded(std::FILE* stream, std::size_t limit);

} // namespace tolvex
