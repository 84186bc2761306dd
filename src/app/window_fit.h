// The main window's size from the zoom settings, and the zoom from the window's size: the
// display area is the zoom's percentage of 560 x 432 pixels.
#pragma once

#include "state/machine.h"

namespace tolvex {

inline constexpr int zoom_full_width = 560;  // pixels at 100 %
inline constexpr int zoom_full_height = 432; // every scanline shown twice

// Has the host resize the main window, without moving it, to show the display area at the
// zoom settings, rounded to the nearest pixel.
void window_fit(Machine& m);

// Takes the zoom settings from the main window's current size, rounded to the nearest
// percent, so a window the user resized keeps its size.
void zoom_from_window(Machine& m);

} // namespace tolvex
