#include "support/paths.h"

#include <system_error>

namespace tolvex {

std::string bare_name(const std::string& path) {
    const std::size_t cut = path.rfind(path_separator);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string current_folder_with_separator() {
    std::error_code ec;
    std::string folder = std::filesystem::current_path(ec).string();
    if (ec) return {};
    // The root already ends with one; a second would make "//", which some systems read as
    // a network name.
    if (folder.empty() || folder.back() != path_separator) folder += path_separator;
    return folder;
}

std::string link_to_nothing(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return {};
    if (std::filesystem::exists(std::filesystem::status(path, ec))) return {};
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    return "it is a link to '" + target.string() + "', which does not exist";
}

} // namespace tolvex
