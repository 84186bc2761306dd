#include "app/picture_fit.h"

#include "state/frame_buffer.h"

#include <algorithm>

namespace tolvex {

namespace {

// One step of a whole-number scaling, and the shape of the picture.
struct Shape {
    int step_width;
    int step_height;
};

constexpr Shape shape_of(PictureShape shape) {
    switch (shape) {
    case PictureShape::square_pixels: return {frame_width, 2 * frame_height};
    case PictureShape::television: return {4 * frame_height / 3, frame_height}; // 288 x 216
    case PictureShape::fill_window: return {frame_width, frame_height};
    }
    return {frame_width, 2 * frame_height};
}

PictureArea centred(int width, int height, int picture_width, int picture_height) {
    return {(width - picture_width) / 2, (height - picture_height) / 2, picture_width,
            picture_height};
}

// As large as fits with the shape's proportions, rounded to the nearest pixel.
PictureArea fitted(int width, int height, Shape s) {
    const auto w = static_cast<long long>(width);
    const auto h = static_cast<long long>(height);
    if (w * s.step_height > h * s.step_width)
        return centred(width, height,
                       static_cast<int>((h * s.step_width + s.step_height / 2) / s.step_height),
                       height);
    return centred(width, height, width,
                   static_cast<int>((w * s.step_height + s.step_width / 2) / s.step_width));
}

} // namespace

PictureArea picture_area(int width, int height, const Options& options) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const Shape s = shape_of(options.picture_shape);
    const bool fill = options.picture_shape == PictureShape::fill_window;
    if (options.whole_scaling) {
        const int across = width / s.step_width;
        const int down = height / s.step_height;
        const int same = std::min(across, down);
        // Smaller than one step, the picture is fitted as without the option.
        if (fill && across > 0 && down > 0)
            return centred(width, height, across * s.step_width, down * s.step_height);
        if (!fill && same > 0)
            return centred(width, height, same * s.step_width, same * s.step_height);
    }
    if (fill) return {0, 0, width, height};
    return fitted(width, height, s);
}

} // namespace tolvex
