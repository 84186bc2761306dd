// Files the runner reads before the run: the text to type, the bytes to load, the tape. Each
// is read with a bound on its size, so that a huge file, a device or a pipe that never ends
// is refused instead of filling the memory.
#pragma once

#include <cstddef>
#include <string>

namespace tolvex {

// What keeps `path` from being read as a file, such as "No such file or directory"; empty
// when it opens.
std::string unreadable_reason(const std::string& path);

// Reads all of `path`, or of the standard input, into `bytes` when it holds at most `limit`
// bytes. Returns the error naming the file, or an empty text.
std::string read_input(const std::string& path, std::size_t limit, std::string& bytes);
// The standard input must be open for reading: a closed one is refused, not read as empty.
std::string read_standard_input(std::size_t limit, std::string& bytes);

} // namespace tolvex
