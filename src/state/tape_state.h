// The cassette deck: the whole tape image in memory with a position that moves one byte per
// access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

struct TapeFileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modified_ns = 0;
    bool operator==(const TapeFileStamp&) const = default;
};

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
    // The tape's file as it was when it was read or last written back, to see whether another
    // program has changed it since.
    TapeFileStamp stamp;
    std::string unusable_file; // the file the last "cannot open" warning is about, to name it
};

} // namespace tolvex
