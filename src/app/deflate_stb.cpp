#include "app/deflate.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

// Only stb's zlib codec: its PNG reader is the part of stb_image that holds the inflater.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace tolvex {

namespace {

// stb takes sizes as int.
bool fits_int(std::size_t size) {
    return size <= static_cast<std::size_t>(std::numeric_limits<int>::max());
}

} // namespace

std::vector<uint8_t> deflated(const std::vector<uint8_t>& data, int level) {
    if (!fits_int(data.size())) throw std::bad_alloc();
    // stb's quality is the length of its hash chains; 8 is what its PNG writer takes.
    const int quality = level == deflate_default_level ? 8 : std::max(level, 5);
    int packed_size = 0;
    unsigned char* packed =
        stbi_zlib_compress(const_cast<unsigned char*>(data.data()), static_cast<int>(data.size()),
                           &packed_size, quality);
    if (packed == nullptr) throw std::bad_alloc();
    std::vector<uint8_t> out(packed, packed + packed_size);
    std::free(packed);
    return out;
}

std::optional<std::vector<uint8_t>> inflated(const uint8_t* packed, std::size_t packed_size,
                                             std::size_t size) {
    if (!fits_int(packed_size) || !fits_int(size)) return std::nullopt;
    // One byte more than expected, so that a longer stream is seen to be longer.
    std::vector<uint8_t> out(size + 1);
    const int unpacked = stbi_zlib_decode_buffer(
        reinterpret_cast<char*>(out.data()), static_cast<int>(out.size()),
        reinterpret_cast<const char*>(packed), static_cast<int>(packed_size));
    if (unpacked < 0 || static_cast<std::size_t>(unpacked) != size) return std::nullopt;
    out.resize(size);
    return out;
}

uint32_t crc32_of(const uint8_t* data, std::size_t size) {
    uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

} // namespace tolvex
