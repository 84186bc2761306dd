// Writing a file that holds the user's work: the old file is replaced only by a complete new
// one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tolvex {

// Writes `size` bytes to a new file beside `path` and renames it over `path` once all of it
// is on disk. Returns false, with `path` untouched, when anything fails.
bool write_file_replacing(const std::string& path, const uint8_t* data, std::size_t size);

// The same with what is left to read of `source`, copied a block at a time, so that a large
// file needs no room in memory.
bool copy_file_replacing(const std::string& path, std::FILE* source);

} // namespace tolvex
