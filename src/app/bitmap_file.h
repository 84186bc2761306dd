// The screen as a Windows bitmap file: 560 x 432 pixels of 32 bits, rows bottom-up, every
// scanline of the frame buffer twice, as the window shows it at 100 %.
#pragma once

#include "state/frame_buffer.h"
#include "support/file_write.h"

#include <cstddef>
#include <string>

namespace tolvex {

inline constexpr int bmp_header_size = 54;
inline constexpr int bmp_height = 2 * frame_height;
inline constexpr std::size_t bmp_file_size =
    bmp_header_size + std::size_t{frame_width} * bmp_height * 4; // 967,734 bytes

// Writes the whole file or nothing; says what failed.
WriteResult write_bmp(const FrameBuffer& frame, const std::string& path,
                      NameOrigin origin = NameOrigin::given);

} // namespace tolvex
