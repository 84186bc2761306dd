// The user's persistent settings, with their defaults. The tape's write protection and the
// remembered tape live in the cassette deck; the settings file keeps them too.
#pragma once

#include <cstdint>

namespace tolvex {

enum class Language : uint8_t { French = 0, English = 1 };
enum class RamChoice : uint8_t { k16 = 0, k32 = 1, k48 = 2 }; // 48K is offered greyed: 32K fitted
enum class BasicRom : uint8_t { basic8k = 0, basic14k = 1 };  // 8K comes with the monitor

struct Settings {
    Language language = Language::French;
    RamChoice ram_choice = RamChoice::k32;
    BasicRom basic_rom = BasicRom::basic14k;
    int speed_khz = 1000;         // 100 to 9999
    bool stop_on_invalid = false; // pause and warn on an undefined opcode
    bool show_cursor = true;      // draw the cursor bar
    int zoom_width = 100;         // percent of 560 pixels, 1 to 999
    int zoom_height = 100;        // percent of 432 pixels, 1 to 999
    int break_address = 0;
    int dump_address = 0xF000;
    bool spare_flag = false; // no effect; kept in the settings file for the files that have it

    bool operator==(const Settings&) const = default;
};

} // namespace tolvex
