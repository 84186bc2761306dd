#include "app/settings_startup.h"

#include "app/main_texts.h"
#include "app/options_file.h"
#include "app/settings_file.h"

#include <filesystem>

namespace tolvex {

namespace {

// The file of the settings folder, or the earlier one while it has none; an earlier one is
// left where it is, for an older copy that still reads it there.
std::string file_to_read(const std::string& path, const FilePlaces& places, const char* name) {
    std::error_code ec;
    if (places.earlier_settings_folder.empty() ||
        std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return path;
    const std::string earlier = places.earlier_settings_folder + name;
    return std::filesystem::exists(earlier, ec) ? earlier : path;
}

} // namespace

void settings_defaults(Machine& m) {
    const bool spare_flag = m.settings.spare_flag;
    m.settings = Settings{};
    m.settings.spare_flag = spare_flag;
    m.tape.tape_write_protect = true;
}

void settings_startup(Machine& m, const FilePlaces& places) {
    use_places(m, places);
    settings_defaults(m);
    m.tape.tape_name.clear();
    settings_load(m, file_to_read(settings_path(m), places, settings_file_name));
    options_load(m, file_to_read(options_path(m), places, options_file_name));
    update_main_texts(m);
}

} // namespace tolvex
