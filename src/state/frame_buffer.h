// The emulated screen as pixels, its colours, one cell's pixels and the character generator.
#pragma once

#include <array>
#include <cstdint>

namespace tolvex {

inline constexpr int frame_width = 560;
inline constexpr int frame_height = 216;
inline constexpr int frame_pixels = frame_width * frame_height;
inline constexpr int screen_columns = 64;
inline constexpr int screen_rows = 16;
inline constexpr int screen_cells = screen_columns * screen_rows;

// Index 0 background, index 1 foreground; 0x00RRGGBB.
using TerminalColours = std::array<uint32_t, 2>;

inline constexpr uint32_t background_colour = 0x202020;
inline constexpr uint32_t foreground_colour = 0xFFFFFF;

// Pixels 0x00RRGGBB, top row first, no padding: pixel (x, y) is pixels[y * frame_width + x].
struct FrameBuffer {
    std::array<uint32_t, frame_pixels> pixels{};
    TerminalColours colours{background_colour, foreground_colour};
};

// One cell, 0 background or 1 foreground; element k * 8 + j is scanline k, column j.
using CellBitmap = std::array<uint8_t, 64>;

// 128 glyphs of 8 scanlines, top first; bit 0 of a scanline is its leftmost pixel.
using CharacterGenerator = std::array<uint8_t, 1024>;

} // namespace tolvex
