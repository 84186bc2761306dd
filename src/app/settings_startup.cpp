#include "app/settings_startup.h"

#include "app/main_texts.h"
#include "app/options_file.h"
#include "app/settings_file.h"

#include "support/paths.h"

namespace tolvex {

void settings_defaults(Machine& m) {
    const bool spare_flag = m.settings.spare_flag;
    m.settings = Settings{};
    m.settings.spare_flag = spare_flag;
    m.tape.tape_write_protect = true;
}

void settings_startup(Machine& m) {
    m.program_folder = current_folder_with_separator();
    settings_defaults(m);
    m.tape.tape_name.clear();
    settings_load(m);
    options_load(m);
    update_main_texts(m);
}

} // namespace tolvex
