/*
 * Encodes the screen's frame as a PNG image in memory and writes it to a file. The pixels are
 * unpacked to rows of bytes and compressed in one go, then wrapped with a header and an end mark
 * in checksummed chunks. The file is written only once all the bytes exist.
 */
#include "app/png_file.h"

#include "app/bitmap_file.h"
#include "app/deflate.h"

#include <new>

namespace tolvex {

namespace {

// Highest byte first, as PNG numbers are stored: 560 becomes 00 00 02 30.
void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Length, type, data, and the CRC of type and data.
void put_chunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
    // The length counts the data alone, and `start` is taken after it to keep it out of the CRC.
    // `type` has five characters for its closing zero, which isn't copied.
    put32(out, static_cast<uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32_of(out.data() + start, out.size() - start));
}

} // namespace

std::vector<uint8_t> png_bytes(const FrameBuffer& frame) {
    // Each row: filter byte 0 (none), then red, green, blue per pixel.
    constexpr std::size_t row_bytes = 1 + std::size_t{frame_width} * 3;
    std::vector<uint8_t> raw;
    raw.reserve(row_bytes * bmp_height);
    for (int y = 0; y < frame_height; ++y) {
        const uint32_t* row = &frame.pixels[static_cast<std::size_t>(y) * frame_width];
        // Each frame row goes out twice, so `bmp_height`, announced in the header below, has to
        // equal twice `frame_height`.
        for (int copy = 0; copy < 2; ++copy) {
            raw.push_back(0);
            for (int x = 0; x < frame_width; ++x) {
                // The top byte of a pixel is dropped: 0x00FF8000 gives FF, 80, 00.
                raw.push_back(static_cast<uint8_t>(row[x] >> 16));
                raw.push_back(static_cast<uint8_t>(row[x] >> 8));
                raw.push_back(static_cast<uint8_t>(row[x]));
            }
        }
    }
    const std::vector<uint8_t> packed = deflated(raw, deflate_best_level);

    std::vector<uint8_t> header;
    put32(header, frame_width);
    put32(header, bmp_height);
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, truecolour, deflate, no interlace

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", packed);
    put_chunk(out, "IEND", {});
    return out;
}

WriteResult write_png(const FrameBuffer& frame, const std::string& path, NameOrigin origin) {
    try {
        const std::vector<uint8_t> bytes = png_bytes(frame);
        return write_file_replacing(path, bytes.data(), bytes.size(), origin);
    } catch (const std::bad_alloc&) {
        // Running out of memory while encoding ends here as an error result, before the file has
        // been touched.
        return {"there is no memory for the picture", true};
    }
}

} // namespace tolvex
