/*
 * Builds the whole picture in memory, headers first and pixels after, then hands it to the file
 * writer in one call. Values go out low byte first, whatever the byte order of the machine running
 * this. Rows of 32-bit pixels are already a multiple of four bytes, so none is padded.
 */
#include "app/bitmap_file.h"

#include "support/file_write.h"

#include <cstdint>
#include <new>
#include <vector>

namespace tolvex {

namespace {

// The casts drop everything above 16 bits; 0x4D42 goes out as 0x42, 0x4D.
void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void put_headers(std::vector<uint8_t>& out) {
    put16(out, 0x4D42); // "BM"
    put32(out, static_cast<uint32_t>(bmp_file_size));
    put32(out, 0); // two reserved words
    put32(out, bmp_header_size);
    put32(out, 40); // size of the information header
    put32(out, frame_width);
    put32(out, bmp_height);                                // positive: the bottom row comes first
    put16(out, 1);                                         // planes
    put16(out, 32);                                        // bits per pixel
    for (int field = 0; field < 6; ++field) put32(out, 0); // uncompressed, no sizes, no palette
}

} // namespace

WriteResult write_bmp(const FrameBuffer& frame, const std::string& path, NameOrigin origin) {
    try {
        std::vector<uint8_t> bytes;
        // With the final size reserved, the pushes below never reallocate, and a lack of memory
        // shows before any byte is built.
        bytes.reserve(bmp_file_size);
        put_headers(bytes);
        for (int y = frame_height - 1; y >= 0; --y) {
            const uint32_t* row = &frame.pixels[static_cast<std::size_t>(y) * frame_width];
            for (int copy = 0; copy < 2; ++copy)
                for (int x = 0; x < frame_width; ++x) put32(bytes, row[x]);
        }
        return write_file_replacing(path, bytes.data(), bytes.size(), origin);
    } catch (const std::bad_alloc&) {
        return {"there is no memory for the picture", true};
    }
}

} // namespace tolvex
