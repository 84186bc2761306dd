/*
 * Packs, unpacks and checksums whole buffers with single zlib calls; the output vectors get their
 * full size beforehand.
 */
#include "app/deflate.h"

#include <new>
#include <zlib.h>

namespace tolvex {

std::vector<uint8_t> deflated(const std::vector<uint8_t>& data, int level) {
    uLongf packed_size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> packed(packed_size);
    // `packed_size` goes in as the room available and comes back as the bytes used.
    if (compress2(packed.data(), &packed_size, data.data(), static_cast<uLong>(data.size()),
                  level) != Z_OK)
        throw std::bad_alloc();
    packed.resize(packed_size);
    return packed;
}

std::optional<std::vector<uint8_t>> inflated(const uint8_t* packed, std::size_t packed_size,
                                             std::size_t size) {
    std::vector<uint8_t> out(size);
    uLongf unpacked = static_cast<uLongf>(size);
    // A longer stream fails for lack of room, and a shorter one leaves `unpacked` below `size`.
    if (uncompress(out.data(), &unpacked, packed, static_cast<uLong>(packed_size)) != Z_OK ||
        unpacked != size)
        return std::nullopt;
    return out;
}

uint32_t crc32_of(const uint8_t* data, std::size_t size) {
    return static_cast<uint32_t>(crc32(0, data, static_cast<uInt>(size)));
}

} // namespace tolvex
