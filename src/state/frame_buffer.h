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

// A set of text rows, bit r for row r.
using TextRows = uint16_t;
inline constexpr TextRows all_text_rows = 0xFFFF;

// Pixels 0x00RRGGBB, top row first, no padding: pixel (x, y) is pixels[y * frame_width + x].
// The terminal's picture, drawn from its cells by frame_update (devices/frame_render.h).
struct FrameBuffer {
    std::array<uint32_t, frame_pixels> pixels{};
    TerminalColours colours{background_colour, foreground_colour}; // those of the pixels
    // Rows drawn again since the window last showed the frame.
    TextRows rows_unshown = 0;
};

// One cell's 8 x 8 pixels, bit k * 8 + j for scanline k, column j, set for the foreground:
// a glyph's 8 scanline bytes stacked, the top one lowest.
using CellPixels = uint64_t;

// 128 glyphs of 8 scanlines, top first; bit 0 of a scanline is its leftmost pixel.
using CharacterGenerator = std::array<uint8_t, 1024>;

} // namespace tolvex
