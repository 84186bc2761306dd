// The cassette deck: the whole tape image in memory with a position that moves one byte per
// access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

struct TapeDeck {
    std::vector<uint8_t> image; // `capacity` bytes allocated, the first `length` valid
    std::size_t length = 0;
    std::size_t capacity = 0;
    std::size_t position = 0; // length + 1 once a read has gone past the end
    bool dirty = false;
    int64_t last_write = 0; // the machine's cycle count at the last byte written
    bool mounted = false;
    std::string tape_folder; // ends with the path separator
    std::string tape_name;   // empty when no tape is named
    bool tape_write_protect = true;
};

} // namespace tolvex
