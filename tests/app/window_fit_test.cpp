/*
 * Checks the two directions between zoom percentages and window size. window_fit turns the zoom
 * into a size requested from the host, and zoom_from_window turns the host's current size back
 * into percentages. Both must account for the frame around the 560 by 432 display area.
 */
#include "app/window_fit.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::TestMachine;

// The first value counts twice in the width, for left and right; the other two add up in the
// height.
constexpr WindowMetrics frame{4, 50, 20};
constexpr int frame_width = 2 * 4;
constexpr int frame_height = 50 + 20;

struct FitCase {
    int zoom_width, zoom_height;
    int area_width, area_height; // the display area inside the frame
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.zoom_width << " % x " << c.zoom_height << " %";
}

class WindowFit : public testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, GivesTheDisplayAreaThePercentageOf560By432) {
    const FitCase c = GetParam();
    TestMachine t;
    t->window_metrics = frame;
    t->settings.zoom_width = c.zoom_width;
    t->settings.zoom_height = c.zoom_height;
    window_fit(*t);
    ASSERT_EQ(t.host.window_resizes.size(), 1u);
    EXPECT_EQ(t.host.window_resizes[0].width, c.area_width + frame_width);
    EXPECT_EQ(t.host.window_resizes[0].height, c.area_height + frame_height);
}

INSTANTIATE_TEST_SUITE_P(Zooms, WindowFit,
                         testing::Values(FitCase{100, 100, 560, 432}, FitCase{50, 50, 280, 216},
                                         FitCase{150, 150, 840, 648}, FitCase{200, 200, 1120, 864},
                                         FitCase{100, 33, 560, 143}, FitCase{1, 1, 6, 4},
                                         FitCase{999, 999, 5594, 4316}));

TEST(ZoomFromWindow, RoundsAHandResizedWindowToTheNearestPercent) {
    TestMachine t;
    t->window_metrics = frame;
    t.host.window_size = {700 + frame_width, 500 + frame_height};
    zoom_from_window(*t);
    EXPECT_EQ(t->settings.zoom_width, 125);  // 125.0 %
    EXPECT_EQ(t->settings.zoom_height, 116); // 115.7 %
}

// One percent is at least 4.32 pixels, so rounding to a whole pixel shifts the result by less than
// half a percent and the exact zoom comes back.
TEST(ZoomFromWindow, UndoesWindowFitForEveryZoom) {
    TestMachine t;
    t->window_metrics = frame;
    for (int zoom = 1; zoom <= 999; ++zoom) {
        t->settings.zoom_width = zoom;
        t->settings.zoom_height = 1000 - zoom;
        window_fit(*t);
        t.host.window_size = t.host.window_resizes.back();
        // Cleared so that the values checked below can only come from the window size.
        t->settings.zoom_width = t->settings.zoom_height = 0;
        zoom_from_window(*t);
        ASSERT_EQ(t->settings.zoom_width, zoom);
        ASSERT_EQ(t->settings.zoom_height, 1000 - zoom);
    }
}

} // namespace
} // namespace tolvex
