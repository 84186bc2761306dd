// Files the runner reads before the run: the text to type, the bytes to load, the tape.
#pragma once

#include <string>

namespace tolvex {

// What keeps `path` from being read as a file, such as "No such file or directory"; empty
// when it opens.
std::string unreadable_reason(const std::string& path);

// Reads all of `path`, or of the standard input, into `bytes`. Return the error naming the
// file, or an empty text.
std::string read_input(const std::string& path, std::string& bytes);
std::string read_standard_input(std::string& bytes);

} // namespace tolvex
