// The screen as a PNG file: 560 x 432 pixels of 24 bits, every scanline of the frame buffer
// twice, as the window shows it at 100 %, as the bitmap file has it.
#pragma once

#include "state/frame_buffer.h"
#include "support/file_write.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

// The file's bytes.
std::vector<uint8_t> png_bytes(const FrameBuffer& frame);

// Writes the whole file or nothing; says what failed.
WriteResult write_png(const FrameBuffer& frame, const std::string& path,
                      NameOrigin origin = NameOrigin::given);

} // namespace tolvex
