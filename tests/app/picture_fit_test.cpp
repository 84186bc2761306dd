#include "app/picture_fit.h"

#include <gtest/gtest.h>

namespace tolvex {

void PrintTo(const PictureArea& a, std::ostream* os) {
    *os << a.width << " x " << a.height << " at " << a.x << ", " << a.y;
}

namespace {

struct FitCase {
    int width, height;
    PictureShape shape;
    bool whole;
    PictureArea area;
};

constexpr auto square = PictureShape::square_pixels;
constexpr auto tv = PictureShape::television;
constexpr auto fill = PictureShape::fill_window;

const FitCase fit_cases[] = {
    // The window of the zoom at 100 % and 200 %: the whole area.
    {560, 432, square, false, {0, 0, 560, 432}},
    {1120, 864, square, true, {0, 0, 1120, 864}},
    // A wide window: bars left and right; a tall one: above and below.
    {1000, 600, square, false, {111, 0, 778, 600}},
    {560, 900, square, false, {0, 234, 560, 432}},
    // Whole multiples: the largest that fits, centred; below one, fitted.
    {1200, 900, square, true, {40, 18, 1120, 864}},
    {1000, 600, square, true, {220, 84, 560, 432}},
    {400, 300, square, true, {5, 0, 389, 300}},
    // The television's 4:3.
    {800, 600, tv, false, {0, 0, 800, 600}},
    {1000, 600, tv, false, {100, 0, 800, 600}},
    {1000, 700, tv, true, {68, 26, 864, 648}},
    // Filling the window, as the zoom settings stretch it.
    {1000, 600, fill, false, {0, 0, 1000, 600}},
    {1000, 600, fill, true, {220, 84, 560, 432}},
    {1200, 500, fill, true, {40, 34, 1120, 432}},
    {300, 100, fill, true, {0, 0, 300, 100}},
    // Nothing to show in.
    {0, 0, square, false, {0, 0, 0, 0}},
};

TEST(PictureFit, KeepsTheShapeCentredAndScalesByWholeStepsWhenAsked) {
    for (const FitCase& c : fit_cases) {
        Options o;
        o.picture_shape = c.shape;
        o.whole_scaling = c.whole;
        EXPECT_EQ(picture_area(c.width, c.height, o), c.area)
            << c.width << " x " << c.height << " shape " << static_cast<int>(c.shape)
            << (c.whole ? " whole" : "");
    }
}

} // namespace
} // namespace tolvex
