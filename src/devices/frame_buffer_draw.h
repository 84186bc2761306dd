// Pixel geometry of the screen: cells, the cursor bar, scrolling and clearing.
#pragma once

#include "state/frame_buffer.h"

namespace tolvex {

// Sets the two colours and fills every pixel with the background.
void framebuffer_clear(FrameBuffer& fb);
// Paints cell `cell`'s 8 x 8 glyph area from `bitmap`; cells outside 0-1023 are not painted.
void cell_draw(FrameBuffer& fb, const CellBitmap& bitmap, int cell);
// Reads cell `cell`'s glyph area back: 1 where a pixel is not background.
void cell_read(const FrameBuffer& fb, CellBitmap& bitmap, int cell);
// Paints the 7-pixel bar under cell `cell` in colour index `colour` (0 or 1); cells outside
// 0-1023 are not painted.
void cursor_bar(FrameBuffer& fb, int cell, int colour);
// Moves the text area up by one text row; the last row becomes background.
void framebuffer_scroll(FrameBuffer& fb);

} // namespace tolvex
