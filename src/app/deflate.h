// zlib streams of whole buffers and the CRC-32 that checks them, for the PNG pictures and the
// save states. deflate_zlib.cpp makes them with zlib; the browser build, which has no zlib,
// with stb's codec (deflate_stb.cpp). Both read what either writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tolvex {

inline constexpr int deflate_default_level = -1;
inline constexpr int deflate_best_level = 9;

// The zlib stream of `data` at compression `level` (0 to 9, or deflate_default_level).
// Throws std::bad_alloc when there is no memory, the only failure here.
std::vector<uint8_t> deflated(const std::vector<uint8_t>& data, int level);

// The `size` bytes that the zlib stream `packed` holds; nothing when it is not a whole stream
// of exactly that many bytes. Throws std::bad_alloc when there is no room for them.
std::optional<std::vector<uint8_t>> inflated(const uint8_t* packed, std::size_t packed_size,
                                             std::size_t size);

uint32_t crc32_of(const uint8_t* data, std::size_t size);

} // namespace tolvex
