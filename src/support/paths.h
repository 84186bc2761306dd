// Paths as the program keeps them: a folder ends with the platform's separator.
#pragma once

#include <filesystem>
#include <string>

namespace tolvex {

inline constexpr char path_separator =
    static_cast<char>(std::filesystem::path::preferred_separator);

// What follows the last separator; the whole text when there is none.
std::string bare_name(const std::string& path);

// The process's current directory with a separator at its end, or an empty text when there is
// none, so that names made from it are relative to the current directory.
std::string current_folder_with_separator();

// Whether this process may make files in `folder`.
bool may_write_folder(const std::string& folder);

// Makes `folder` and each missing folder above it, open to their owner alone as the desktop's
// rules for a user's folders ask. True when the folder is there afterwards.
bool make_user_folder(const std::string& folder);

// "it is a link to 'x', which does not exist" when `path` is a link to nothing; else empty.
std::string link_to_nothing(const std::string& path);

} // namespace tolvex
