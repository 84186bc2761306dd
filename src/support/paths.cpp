/*
 * Answers questions about paths and makes folders, asking the file system through error codes
 * instead of exceptions, so a failure comes back as an empty text or false. Nothing is kept
 * between calls.
 */
#include "support/paths.h"

#include <system_error>
#include <unistd.h>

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

bool may_write_folder(const std::string& folder) {
    // Making an entry in a folder takes both write and search permission, so one without the other
    // is refused.
    return !folder.empty() && access(folder.c_str(), W_OK | X_OK) == 0;
}

bool make_user_folder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path made;
    for (const fs::path& part : fs::path(folder)) {
        made /= part;
        // A closing separator yields an empty last part, which names no folder. Folders already
        // there are passed over and keep their permissions.
        if (part.empty() || fs::exists(made, ec)) continue;
        if (!fs::create_directory(made, ec)) return false;
        fs::permissions(made, fs::perms::owner_all, ec);
    }
    return fs::is_directory(folder, ec);
}

std::string link_to_nothing(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, while status below follows it.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return {};
    if (std::filesystem::exists(std::filesystem::status(path, ec))) return {};
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    return "it is a link to '" + target.string() + "', which does not exist";
}

} // namespace tolvex
