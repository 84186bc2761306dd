/*
 * Converts between zoom percentages and the main window's outer size, which adds borders and other
 * extras to the display area.
 */
#include "app/window_fit.h"

#include "app/host_services.h"

namespace tolvex {

void window_fit(Machine& m) {
    const WindowMetrics& wm = m.window_metrics;
    // Adding 50 rounds to nearest: zoom 33 gives (18480 + 50) / 100 = 185.
    const int width = (m.settings.zoom_width * zoom_full_width + 50) / 100 + 2 * wm.side_border;
    const int height =
        (m.settings.zoom_height * zoom_full_height + 50) / 100 + wm.top_extra + wm.bottom_extra;
    services(m).resize_main_window(width, height);
}

void zoom_from_window(Machine& m) {
    const WindowMetrics& wm = m.window_metrics;
    const WindowSize outer = services(m).main_window_size();
    // Half the divisor rounds here too: 185 pixels give (18500 + 280) / 560 = 33.
    m.settings.zoom_width =
        ((outer.width - 2 * wm.side_border) * 100 + zoom_full_width / 2) / zoom_full_width;
    m.settings.zoom_height =
        ((outer.height - wm.top_extra - wm.bottom_extra) * 100 + zoom_full_height / 2) /
        zoom_full_height;
}

} // namespace tolvex
