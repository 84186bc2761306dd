/*
 * Copies the settings from the machine into a SettingsDialog, lets the buttons change that copy,
 * and stores it back on Apply. Speed and zoom stay as typed text until a number is needed;
 * field_value then reads them and field_clamped brings them into range.
 */
#include "app/settings_dialog.h"
#include "app/host_services.h"
#include "app/main_texts.h"

#include "app/window_fit.h"
#include "core/run_loop.h"

#include <algorithm>

namespace tolvex {

namespace {

// Small enough that field_value cannot overflow: ten times this plus 9 is 9,999,999,999, which
// fits a long long and is cut back to this value.
constexpr long long field_max = 999'999'999;
constexpr long long speed_min = 100;
constexpr long long speed_max = 9999;
constexpr long long speed_normal = 1000;
constexpr long long zoom_min = 1;
constexpr long long zoom_max = 999; // what the settings file can hold

struct ZoomButton {
    int id;
    int percent;
};

constexpr std::array<ZoomButton, 4> zoom_buttons{{
    {settings_zoom_50, 50},
    {settings_zoom_100, 100},
    {settings_zoom_150, 150},
    {settings_zoom_200, 200},
}};

// An empty or unreadable field counts as 0; a number too long for any setting counts as very
// large rather than wrapping round to a small one.
long long field_value(const std::string& text) {
    long long value = 0;
    for (const char c : text) {
        // One wrong character makes the whole field 0: "12a" and "-5" both do. field_clamped then
        // raises it to the lowest value allowed, 100 for the speed.
        if (c < '0' || c > '9') return 0;
        value = std::min(value * 10 + (c - '0'), field_max);
    }
    return value;
}

int field_clamped(const std::string& text, long long low, long long high) {
    return static_cast<int>(std::clamp(field_value(text), low, high));
}

// Works on the text as typed. Steps down stop at speed_min and steps up at speed_max: 150 halved
// gives 100, and 6000 doubled gives 9999.
bool speed_button(std::string& speed, int id) {
    const long long value = field_value(speed);
    long long result = 0;
    switch (id) {
    case settings_speed_halve: result = std::max(value / 2, speed_min); break;
    case settings_speed_down: result = std::max(value - 1, speed_min); break;
    case settings_speed_normal: result = speed_normal; break;
    case settings_speed_up: result = std::min(value + 1, speed_max); break;
    case settings_speed_double: result = std::min(value * 2, speed_max); break;
    default: return false;
    }
    speed = std::to_string(result);
    return true;
}

} // namespace

SettingsDialog settings_dialog_open(Machine& m) {
    // Must come before the zoom is copied below, or the fields would show the zoom of an earlier
    // window size.
    zoom_from_window(m);
    const Settings& s = m.settings;
    SettingsDialog d;
    d.language = s.language;
    d.ram_choice = s.ram_choice;
    d.basic_rom = s.basic_rom;
    d.speed_khz = std::to_string(s.speed_khz);
    d.stop_on_invalid = s.stop_on_invalid;
    d.zoom_width = std::to_string(s.zoom_width);
    d.zoom_height = std::to_string(s.zoom_height);
    d.show_cursor = s.show_cursor;
    d.options = m.options;
    d.default_options = m.option_defaults;
    return d;
}

bool settings_dialog_button(SettingsDialog& d, int id) {
    if (id == settings_restore_defaults) {
        // Kept aside because the reset on the next line wipes default_options, which the member
        // initialisers cannot supply.
        const Options defaults = d.default_options;
        d = SettingsDialog{};
        d.options = d.default_options = defaults;
        return true;
    }
    for (const ZoomButton& button : zoom_buttons) {
        if (button.id != id) continue;
        d.zoom_width = d.zoom_height = std::to_string(button.percent);
        return true;
    }
    return speed_button(d.speed_khz, id);
}

void settings_dialog_apply(Machine& m, const SettingsDialog& d) {
    Settings& s = m.settings;
    s.speed_khz = field_clamped(d.speed_khz, speed_min, speed_max);
    s.stop_on_invalid = d.stop_on_invalid;
    s.zoom_width = field_clamped(d.zoom_width, zoom_min, zoom_max);
    s.zoom_height = field_clamped(d.zoom_height, zoom_min, zoom_max);
    // It is given only the machine, so the new zoom must be in the settings by now.
    window_fit(m);
    s.show_cursor = d.show_cursor;
    s.spare_flag = false;
    s.language = d.language;
    m.options = d.options;
    // The question comes up only when a choice differs. On a refusal both old choices stay, though
    // the other fields are already stored; on a yes they are stored before the reset, so that it
    // starts with them.
    if ((d.ram_choice != s.ram_choice || d.basic_rom != s.basic_rom) &&
        services(m).ask_confirmation(MessageRow::reboot_question)) {
        s.ram_choice = d.ram_choice;
        s.basic_rom = d.basic_rom;
        hard_reset(m);
    }
    update_main_texts(m);
    m.events->status_bar_update();
    m.events->display_refresh(); // the picture's shape may have changed
}

} // namespace tolvex
