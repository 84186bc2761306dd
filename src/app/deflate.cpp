/*
 * Packs a whole buffer into one zlib stream: the vector starts at compressBound's worst case and
 * is cut to the size compress2 reports.
 */
#include "app/deflate.h"

#include <new>
#include <zlib.h>

namespace tolvex {

std::vector<uint8_t> deflated(const std::vector<uint8_t>& data, int level) {
    uLongf packed_size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, data.data(), static_cast<uLong>(data.size()),
                  level) != Z_OK)
        throw std::bad_alloc();
    packed.resize(packed_size);
    return packed;
}

} // namespace tolvex
