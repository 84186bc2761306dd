// The main window's frame around the display area, measured by the front end when it creates
// the window, in pixels.
#pragma once

namespace tolvex {

struct WindowMetrics {
    int side_border = 0;  // left or right, from the window's edge to the display area
    int top_extra = 0;    // from the window's top edge to the display area (caption, menu)
    int bottom_extra = 0; // from the display area to the bottom edge (status bar)
};

} // namespace tolvex
