// zlib's deflate of a whole buffer, for the PNG pictures and the save states.
#pragma once

#include <cstdint>
#include <vector>

namespace tolvex {

// The zlib stream of `data` at compression `level` (zlib's 0 to 9, or -1 for its default).
// Throws std::bad_alloc when there is no memory, zlib's only failure here.
std::vector<uint8_t> deflated(const std::vector<uint8_t>& data, int level);

} // namespace tolvex
