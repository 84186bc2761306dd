// Where the screen's picture goes in the display area: as large as fits in the shape the
// options ask for, centred, the rest left black; at whole multiples of its size when asked,
// so that every pixel of the machine is the same number of pixels of the PC.
#pragma once

#include "state/options.h"

namespace tolvex {

struct PictureArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PictureArea&) const = default;
};

// The smallest display area: every pixel of the frame shown at least once.
inline constexpr int display_min_width = 560;
inline constexpr int display_min_height = 216;

// In the display area's device pixels, `width` x `height`.
PictureArea picture_area(int width, int height, const Options& options);

} // namespace tolvex
