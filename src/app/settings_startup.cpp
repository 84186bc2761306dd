#include "app/settings_startup.h"

#include "app/main_texts.h"
#include "app/settings_file.h"

#include <filesystem>
#include <system_error>

namespace tolvex {

namespace {

constexpr char separator = static_cast<char>(std::filesystem::path::preferred_separator);

std::string current_folder_with_separator() {
    std::error_code ec;
    std::string folder = std::filesystem::current_path(ec).string();
    // Without a current directory the files are named relative to it, which is as near as
    // the system can come.
    if (ec) return {};
    // The root already ends with one; a second would make "//", which some systems read as
    // a network name.
    if (folder.empty() || folder.back() != separator) folder += separator;
    return folder;
}

} // namespace

void settings_defaults(Machine& m) {
    const int spare_flag = m.settings.spare_flag;
    m.settings = Settings{};
    m.settings.spare_flag = spare_flag;
    m.tape.tape_write_protect = true;
}

void settings_startup(Machine& m) {
    m.program_folder = current_folder_with_separator();
    settings_defaults(m);
    m.tape.tape_name.clear();
    settings_load(m);
    update_main_texts(m);
}

} // namespace tolvex
