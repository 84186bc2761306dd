// The settings file and the options file beside it on arbitrary bytes: every field ends up in
// its range, and what is read comes back unchanged from a save and a second load.
#include "fuzz_support.h"

#include "app/options_file.h"
#include "app/settings_file.h"

#include <cstddef>
#include <cstdint>

using namespace tolvex;

namespace {

bool in_range(int value, int low, int high) {
    return value >= low && value <= high;
}

void check_ranges(const Settings& s) {
    if (!in_range(static_cast<int>(s.language), 0, 1) ||
        !in_range(static_cast<int>(s.ram_choice), 0, 2) ||
        !in_range(static_cast<int>(s.basic_rom), 0, 1) || !in_range(s.speed_khz, 100, 9999) ||
        !in_range(s.zoom_width, 1, 999) || !in_range(s.zoom_height, 1, 999) ||
        !in_range(s.break_address, 0, 0xFFFF) || !in_range(s.dump_address, 0, 0xFFFF))
        fuzz::fail("a setting out of its range");
}

class AboutCounter : public fuzz::QuietHost {
  public:
    int about_boxes = 0;
    void show_about() override { ++about_boxes; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    AboutCounter host;
    static fuzz::MachineSlot slot;
    Machine& m = slot.renew(host, BasicRom::basic14k);
    const std::string file = settings_path(m);
    fuzz::write_file(file, data, size);
    settings_load(m);
    check_ranges(m.settings);
    if (m.tape.tape_folder.size() + m.tape.tape_name.size() > settings_string_max)
        fuzz::fail("a tape path longer than a path");

    if (!settings_save(m)) fuzz::fail("settings not saved");
    const bool file_taken = host.about_boxes == 0;
    static fuzz::MachineSlot second_slot;
    Machine& again = second_slot.renew(host, BasicRom::basic14k);
    settings_load(again);
    if (again.settings != m.settings || again.tape.tape_write_protect != m.tape.tape_write_protect)
        fuzz::fail("settings changed through a save and a load");
    // A rejected file leaves no folder, which the saved file then names as the program's.
    if (file_taken &&
        (again.tape.tape_folder != m.tape.tape_folder || again.tape.tape_name != m.tape.tape_name))
        fuzz::fail("the tape path changed through a save and a load");

    // The same bytes as the options file beside it: the defaults or what it says, and the same
    // again after a save and a load.
    const std::string options_file = options_path(m);
    fuzz::write_file(options_file, data, size);
    m.option_defaults.keyboard_mode = KeyboardMode::by_character;
    options_load(m);
    if (m.options.keyboard_mode != KeyboardMode::proteus_keys &&
        m.options.keyboard_mode != KeyboardMode::by_character)
        fuzz::fail("a keyboard mode that is none");
    if (!options_save(m)) fuzz::fail("options not saved");
    again.option_defaults = m.option_defaults;
    options_load(again);
    if (again.options != m.options || again.recent_files != m.recent_files)
        fuzz::fail("options changed through a save and a load");
    return 0;
}
