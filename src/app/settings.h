// The user's persistent settings, with their defaults. The tape's write protection and the
// remembered tape live in the cassette deck; the settings file keeps them too.
#pragma once

#include <cstdint>

namespace tolvex {

enum class Language : uint8_t { French = 0, English = 1 };

struct Settings {
    Language language = Language::French;
    int ram_choice = 1;      // 0 "16K", 1 "32K", 2 "48K" (fitted as 32K)
    int basic_rom = 1;       // 0 BASIC 8K with monitor, 1 BASIC 14K
    int speed_khz = 1000;    // 100 to 9999
    int stop_on_invalid = 0; // pause and warn on an undefined opcode
    int show_cursor = 1;     // draw the cursor bar
    int zoom_width = 100;    // percent of 560 pixels, 1 to 999
    int zoom_height = 100;   // percent of 432 pixels, 1 to 999
    int break_address = 0;
    int dump_address = 0xF000;
    int spare_flag = 0; // no effect; kept in the settings file for the files that have it

    bool operator==(const Settings&) const = default;
};

} // namespace tolvex
